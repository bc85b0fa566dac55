/*
 * Name checks for written files: an allow-list of extensions compared without case, and detection
 * of Windows device names. Each check returns the refusal text to show, or nothing, so a caller
 * can stop at the first refusal.
 */
#include "fichiers/types_fichiers.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace nakori {
namespace {

// Matched against the text after the last dot. So "x.pdf.desktop" is judged on "desktop", and
// "x.pdf." on an empty extension that matches nothing.
constexpr std::array<std::string_view, 3> kExtensionsPermises = {"pdf", "csv", "json"};

bool egalSansCasse(std::string_view a, std::string_view b) {
  // Bytes are converted to unsigned char before tolower, which is undefined for negative values
  // other than EOF. Different lengths fail at once.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
           return std::tolower(x) == std::tolower(y);
         });
}

bool nomReserve(std::string_view nom) {
  // Windows ne regarde que ce qui précède le premier point, blancs de fin ôtés.
  auto base = nom.substr(0, nom.find('.'));
  while (!base.empty() && base.back() == ' ') base.remove_suffix(1);
  for (std::string_view r : {"CON", "PRN", "AUX", "NUL"})
    if (egalSansCasse(base, r)) return true;
  // The name must be exactly three letters plus one digit from 1 to 9, so "COM0" and "COM10" are
  // not reserved.
  return base.size() == 4 && (egalSansCasse(base.substr(0, 3), "COM") || egalSansCasse(base.substr(0, 3), "LPT")) &&
         base[3] >= '1' && base[3] <= '9';
}

}  // namespace

std::optional<std::string> refusNomReserve(std::string_view nom, std::string_view quoi) {
  if (!nomReserve(nom)) return std::nullopt;
  return "Nom de " + std::string(quoi) + " réservé par Windows : " + std::string(nom) + ". Choisissez un autre nom.";
}

std::string_view extensionFichier(std::string_view nom) {
  const auto point = nom.rfind('.');
  // A name with no dot, or one ending in a dot, gives an empty view. "a.b.csv" gives "csv".
  return point == std::string_view::npos ? std::string_view() : nom.substr(point + 1);
}

bool typeFichierPermis(std::string_view nom) {
  const auto ext = extensionFichier(nom);
  return std::any_of(kExtensionsPermises.begin(), kExtensionsPermises.end(),
                     [ext](std::string_view p) { return egalSansCasse(ext, p); });
}

std::optional<std::string> refusTypeFichier(std::string_view nom) {
  if (typeFichierPermis(nom)) return std::nullopt;
  const auto ext = extensionFichier(nom);
  // For example, "x.sh" gives "Type de fichier non autorisé : sh", and "lisezmoi" gives
  // "(aucune)".
  return "Type de fichier non autorisé : " + (ext.empty() ? std::string("(aucune)") : std::string(ext));
}

}  // namespace nakori
