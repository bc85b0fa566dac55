/*
 * POSIX rules for user folders: each function tries its variables in order, converts the first
 * value found with cheminUtf8, and otherwise falls back to a fixed default.
 */
#include "fichiers/dossiers.h"
#include "systeme/chemins.h"

namespace nakori {

std::filesystem::path dossierTemporaire(const Environnement& env) {
  for (const char* nom : {"TMPDIR", "TEMP", "TMP"})
    if (auto v = variable(env, nom)) return cheminUtf8(*v);
  return "/tmp";
}

std::filesystem::path dossierBase(const Environnement& env) {
  if (auto profil = variable(env, "USERPROFILE")) return cheminUtf8(*profil) / "Documents";
  if (auto xdg = variable(env, "XDG_DOCUMENTS_DIR")) return cheminUtf8(*xdg);
  if (auto home = variable(env, "HOME")) return cheminUtf8(*home) / "Documents";
  if (auto local = variable(env, "LOCALAPPDATA")) return cheminUtf8(*local);
  return dossierTemporaire(env);
}

// Returns nullopt instead of the temporary folder so callers can tell that no data folder is
// known; dossierDonnees supplies the fallback itself.
std::optional<std::filesystem::path> dossierDonneesLocales(const Environnement& env) {
  if (auto local = variable(env, "LOCALAPPDATA")) return cheminUtf8(*local);
  if (auto xdg = variable(env, "XDG_DATA_HOME")) return cheminUtf8(*xdg);
  if (auto home = variable(env, "HOME")) return cheminUtf8(*home) / ".local" / "share";
  return std::nullopt;
}

std::filesystem::path dossierDonnees(const Environnement& env) {
  // The value_or argument is computed in either case, even when a data folder is found.
  return dossierDonneesLocales(env).value_or(dossierTemporaire(env));
}

}  // namespace nakori
