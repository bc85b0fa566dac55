/*
 * Derives user folders from the environment alone: each function tries variables in a fixed order,
 * takes the first one variable returns, and falls back to the temporary folder.
 */
#include "fichiers/dossiers.h"

namespace nakori {

std::filesystem::path dossierTemporaire(const Environnement& env) {
  for (const char* nom : {"TMPDIR", "TEMP", "TMP"})
    if (auto v = variable(env, nom)) return *v;
  return "/tmp";
}

std::filesystem::path dossierBase(const Environnement& env) {
  // USERPROFILE is tried before XDG_DOCUMENTS_DIR and HOME, so it wins when both kinds are set.
  if (auto profil = variable(env, "USERPROFILE")) return std::filesystem::path(*profil) / "Documents";
  if (auto xdg = variable(env, "XDG_DOCUMENTS_DIR")) return *xdg;
  if (auto home = variable(env, "HOME")) return std::filesystem::path(*home) / "Documents";
  if (auto local = variable(env, "LOCALAPPDATA")) return *local;
  return dossierTemporaire(env);
}

std::filesystem::path dossierDonnees(const Environnement& env) {
  if (auto local = variable(env, "LOCALAPPDATA")) return *local;
  if (auto xdg = variable(env, "XDG_DATA_HOME")) return *xdg;
  if (auto home = variable(env, "HOME")) return std::filesystem::path(*home) / ".local" / "share";
  return dossierTemporaire(env);
}

}  // namespace nakori
