/*
 * Builds ordered lists of browser executable paths without touching the file system. Windows
 * candidates come from registry paths and usual install folders, and POSIX candidates from every
 * PATH folder. The platform files then pick the first candidate that exists.
 */
#include "plateforme/navigateur/recherche_navigateur.h"

#include "systeme/chemins.h"

namespace nakori::navigateur {

std::vector<std::filesystem::path> candidatsWindows(const Environnement& env,
                                                    const std::vector<std::filesystem::path>& appPaths) {
  std::vector<std::filesystem::path> c = appPaths;
  const std::filesystem::path edge = std::filesystem::path("Microsoft") / "Edge" / "Application" / "msedge.exe";
  const std::filesystem::path chrome = std::filesystem::path("Google") / "Chrome" / "Application" / "chrome.exe";
  // Edge is the outer loop, so every Edge folder comes before any Chrome folder. An unset variable
  // only drops its own path.
  for (const auto& relatif : {edge, chrome})
    for (const char* base : {"PROGRAMFILES(X86)", "PROGRAMFILES", "LOCALAPPDATA"})
      if (auto v = variable(env, base)) c.push_back(cheminUtf8(*v) / relatif);
  return c;
}

std::vector<std::filesystem::path> candidatsPosix(const Environnement& env) {
  std::vector<std::filesystem::path> c;
  const auto chemin = variable(env, "PATH").value_or("/usr/local/bin:/usr/bin:/bin");
  for (const char* nom : {"microsoft-edge", "microsoft-edge-stable", "google-chrome", "google-chrome-stable",
                          "chromium", "chromium-browser"}) {
    std::size_t debut = 0;
    // Splits PATH on ':'. Because names loop outside, '/a:/b' yields /a/microsoft-edge,
    // /b/microsoft-edge, then /a/microsoft-edge-stable. Empty segments from '::' or a colon at
    // either end are skipped.
    while (debut <= chemin.size()) {
      const auto fin = chemin.find(':', debut);
      const auto dossier = chemin.substr(debut, fin == std::string::npos ? std::string::npos : fin - debut);
      if (!dossier.empty()) c.push_back(cheminUtf8(dossier) / nom);
      if (fin == std::string::npos) break;
      debut = fin + 1;
    }
  }
  return c;
}

}  // namespace nakori::navigateur
