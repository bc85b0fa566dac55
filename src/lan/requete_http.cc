#include "lan/requete_http.h"

#include <vector>

#include "lan/texte_utf8.h"

namespace nakori::lan {
namespace {

constexpr std::string_view kFinTete = "\r\n\r\n";

bool estEspace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

std::string_view rognerAscii(std::string_view t) {
  while (!t.empty() && estEspace(t.front())) t.remove_prefix(1);
  while (!t.empty() && estEspace(t.back())) t.remove_suffix(1);
  return t;
}

std::string minusculesAscii(std::string_view t) {
  std::string r(t);
  for (auto& c : r)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return r;
}

// Deux premiers mots de la ligne, séparés par des suites de blancs.
std::vector<std::string_view> deuxMots(std::string_view ligne) {
  std::vector<std::string_view> mots;
  std::size_t i = 0;
  while (mots.size() < 2) {
    while (i < ligne.size() && estEspace(ligne[i])) ++i;
    if (i == ligne.size()) break;
    const auto debut = i;
    while (i < ligne.size() && !estEspace(ligne[i])) ++i;
    mots.push_back(ligne.substr(debut, i - debut));
  }
  return mots;
}

}  // namespace

std::uint64_t lireLongueur(std::string_view v) {
  if (!v.empty() && v.front() == '+') v.remove_prefix(1);
  if (v.empty()) return 0;
  std::uint64_t n = 0;
  for (char c : v) {
    if (c < '0' || c > '9') return 0;
    const auto chiffre = static_cast<std::uint64_t>(c - '0');
    if (n > (UINT64_MAX - chiffre) / 10) return 0;  // débordement
    n = n * 10 + chiffre;
  }
  return n > kCorpsMax ? kCorpsMax : n;
}

std::string lireJeton(std::string_view v) {
  if (v.size() > 6 && (v.substr(0, 7) == "Bearer " || v.substr(0, 7) == "bearer "))
    return std::string(rognerAscii(v.substr(7)));
  return {};
}

std::optional<RequeteHttp> analyserTete(std::string_view tete) {
  RequeteHttp r;
  bool premiere = true;
  std::size_t debut = 0;
  while (debut < tete.size()) {
    auto fin = tete.find('\n', debut);
    if (fin == std::string_view::npos) fin = tete.size();
    auto ligne = tete.substr(debut, fin - debut);
    debut = fin + 1;
    if (!ligne.empty() && ligne.back() == '\r') ligne.remove_suffix(1);
    if (premiere) {
      premiere = false;
      const auto mots = deuxMots(ligne);
      if (mots.size() < 2) return std::nullopt;
      r.methode = std::string(mots[0]);
      const auto cible = mots[1];
      const auto q = cible.find('?');
      r.chemin = decoderPourcent(cible.substr(0, q));
      if (q != std::string_view::npos) r.requete = std::string(cible.substr(q + 1));
      continue;
    }
    const auto dp = ligne.find(':');
    if (dp == std::string_view::npos) continue;
    const auto nom = minusculesAscii(rognerAscii(ligne.substr(0, dp)));
    const auto valeur = rognerAscii(ligne.substr(dp + 1));
    if (nom == "authorization") r.jeton = lireJeton(valeur);
    else if (nom == "content-length") r.longueurDeclaree = lireLongueur(valeur);
  }
  if (premiere) return std::nullopt;
  return r;
}

std::optional<RequeteHttp> lireRequete(Flux& flux) {
  std::string tampon;
  char morceau[kMorceauLecture];
  std::size_t finTete = std::string::npos;
  while (true) {
    const auto n = flux.lire(morceau, sizeof morceau);
    if (n <= 0) return std::nullopt;
    const auto avant = tampon.size();
    tampon.append(morceau, static_cast<std::size_t>(n));
    // La fin de tête peut chevaucher deux morceaux.
    finTete = tampon.find(kFinTete, avant >= 3 ? avant - 3 : 0);
    if (finTete != std::string::npos) break;
    if (tampon.size() > kTeteMax) return std::nullopt;
  }
  finTete += kFinTete.size();
  auto requete = analyserTete(std::string_view(tampon).substr(0, finTete));
  if (!requete) return std::nullopt;
  const auto attendu = static_cast<std::size_t>(requete->longueurDeclaree);
  std::string corps = tampon.substr(finTete);
  while (corps.size() < attendu) {
    const auto n = flux.lire(morceau, sizeof morceau);
    if (n <= 0) break;  // corps plus court que déclaré : gardé tel que reçu
    corps.append(morceau, static_cast<std::size_t>(n));
  }
  if (corps.size() > attendu) corps.resize(attendu);
  requete->corps = remplacerUtf8Invalide(corps);
  requete->adressePair = flux.adressePair();
  return requete;
}

}  // namespace nakori::lan
