/*
 * Scans the arguments once, left to right; an option that takes a value consumes the next
 * argument, so that value is never read as an option itself.
 */
#include "app/options_ligne.h"

namespace nakori {

OptionsLigne lireOptionsLigne(const std::vector<std::string>& arguments, const Environnement& env) {
  OptionsLigne o;
  const auto n = arguments.size();
  for (std::size_t i = 0; i < n; ++i) {
    const auto& a = arguments[i];
    if (a == "--headless") o.headless = true;
    else if (a == "--automation") o.automatisation = true;
    else if (a == "--sonde" && i + 1 < n) o.fichierSonde = arguments[++i];
    else if (a == "--impression-fichier" && i + 1 < n && !arguments[i + 1].empty()) o.fichierImpression = arguments[++i];
  }
  // The environment is consulted only when the command line gave no print file.
  if (!o.fichierImpression) o.fichierImpression = variable(env, "NAKORI_IMPRESSION_FICHIER");
  return o;
}

}  // namespace nakori
