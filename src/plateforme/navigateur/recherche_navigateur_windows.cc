/*
 * Finds a Windows browser. It reads App Paths for Edge and then Chrome, places those paths ahead
 * of the usual folders, and returns the first candidate that is a regular file.
 */
#include <windows.h>

#include <system_error>

#include "plateforme/navigateur/recherche_navigateur.h"

namespace nakori::navigateur {
namespace {

// Valeur par défaut de App Paths\<programme>, utilisateur puis machine.
void lireAppPath(const wchar_t* programme, std::vector<std::filesystem::path>& sortie) {
  const std::wstring cle = std::wstring(L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\") + programme;
  for (HKEY racine : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
    // taille is counted in bytes. A value too long for this buffer, or one not of string type,
    // makes RegGetValueW fail, and that root is skipped.
    wchar_t valeur[MAX_PATH * 2];
    DWORD taille = sizeof(valeur);
    if (RegGetValueW(racine, cle.c_str(), nullptr, RRF_RT_REG_SZ, nullptr, valeur, &taille) != ERROR_SUCCESS)
      continue;
    std::wstring chemin(valeur);
    // Certaines installations écrivent la valeur entre guillemets.
    if (chemin.size() >= 2 && chemin.front() == L'"' && chemin.back() == L'"') chemin = chemin.substr(1, chemin.size() - 2);
    if (!chemin.empty()) sortie.emplace_back(chemin);
  }
}

}  // namespace

std::optional<std::filesystem::path> trouverNavigateur(const Environnement& env) {
  std::vector<std::filesystem::path> appPaths;
  lireAppPath(L"msedge.exe", appPaths);
  lireAppPath(L"chrome.exe", appPaths);
  for (const auto& c : candidatsWindows(env, appPaths)) {
    std::error_code ec;
    // The error_code overload turns an unreadable path into false rather than an exception, so the
    // search moves on to the next candidate.
    if (std::filesystem::is_regular_file(c, ec)) return c;
  }
  return std::nullopt;
}

}  // namespace nakori::navigateur
