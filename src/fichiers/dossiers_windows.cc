/*
 * Windows folder choices computed only from an environment table, never by asking the system. The
 * temporary folder tries TMP, TEMP and USERPROFILE, then SYSTEMROOT\Temp, then a fixed default.
 * The base folder prefers the profile's Documents and the data folder prefers LOCALAPPDATA, and
 * both fall back to the temporary folder.
 */
#include "fichiers/dossiers.h"
#include "systeme/chemins.h"

namespace nakori {

// Comme GetTempPathW, mais d'après la table seule.
std::filesystem::path dossierTemporaire(const Environnement& env) {
  for (const char* nom : {"TMP", "TEMP", "USERPROFILE"})
    if (auto v = variable(env, nom)) return cheminUtf8(*v);
  if (auto systeme = variable(env, "SYSTEMROOT")) return cheminUtf8(*systeme) / "Temp";
  return "C:\\Windows\\Temp";
}

std::filesystem::path dossierBase(const Environnement& env) {
  if (auto profil = variable(env, "USERPROFILE")) return cheminUtf8(*profil) / "Documents";
  if (auto local = variable(env, "LOCALAPPDATA")) return cheminUtf8(*local);
  return dossierTemporaire(env);
}

std::optional<std::filesystem::path> dossierDonneesLocales(const Environnement& env) {
  if (auto local = variable(env, "LOCALAPPDATA")) return cheminUtf8(*local);
  return std::nullopt;
}

std::filesystem::path dossierDonnees(const Environnement& env) {
  // value_or takes its argument eagerly, so dossierTemporaire is computed even when LOCALAPPDATA
  // is set and its result is then discarded.
  return dossierDonneesLocales(env).value_or(dossierTemporaire(env));
}

}  // namespace nakori
