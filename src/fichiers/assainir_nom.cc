#include "fichiers/assainir_nom.h"

namespace nakori {
namespace {

bool estPermis(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ' || c == '_' ||
         c == '-' || c == '.';
}

bool estBlanc(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Octet de tête d'un caractère UTF-8 (les octets de continuation ne comptent pas).
bool estDebutCaractere(unsigned char c) { return (c & 0xC0) != 0x80; }

}  // namespace

std::string assainirNom(std::string_view texte, std::string_view parDefaut) {
  std::string r;
  r.reserve(texte.size());
  for (unsigned char c : texte) {
    if (estPermis(c)) r.push_back(static_cast<char>(c));
    else if (estDebutCaractere(c)) r.push_back('_');  // un caractère hors ASCII devient un seul "_"
  }
  // Les caractères remplacés ne sont jamais blancs : seuls les espaces ASCII restent à retirer.
  std::size_t debut = 0, fin = r.size();
  while (debut < fin && estBlanc(static_cast<unsigned char>(r[debut]))) ++debut;
  while (fin > debut && estBlanc(static_cast<unsigned char>(r[fin - 1]))) --fin;
  while (debut < fin && r[debut] == '.') ++debut;
  while (fin > debut && r[fin - 1] == '.') --fin;
  r = r.substr(debut, fin - debut);
  if (r.empty() || r.find("..") != std::string::npos) return std::string(parDefaut);
  return r;
}

}  // namespace nakori
