/*
 * Replaces a file on Windows: the temporary is opened exclusively and unshared, written in chunks,
 * flushed, closed, then moved over the target with retries. On failure the first error is kept,
 * the temporary is deleted and the system message is returned.
 */
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "systeme/ecriture_durable.h"
#include "systeme/texte_large.h"

namespace nakori {
namespace {

namespace fs = std::filesystem;

bool toutEcrire(HANDLE f, std::string_view o) {
  while (!o.empty()) {
    DWORD ecrits = 0;
    // WriteFile takes a DWORD count, so at most 1 GiB goes per call.
    const auto n = static_cast<DWORD>(std::min<std::size_t>(o.size(), 1u << 30));
    if (!WriteFile(f, o.data(), n, &ecrits, nullptr)) return false;
    // A successful call that writes zero bytes is turned into an error, so the loop ends and
    // GetLastError has a code.
    if (ecrits == 0) {
      SetLastError(ERROR_WRITE_FAULT);
      return false;
    }
    o.remove_prefix(ecrits);
  }
  return true;
}

// Un antivirus ou un indexeur qui lit la cible sans partage de suppression la bloque un instant.
bool remplacer(const fs::path& source, const fs::path& cible) {
  for (int essai = 0;; ++essai) {
    if (MoveFileExW(source.c_str(), cible.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
    const auto e = GetLastError();
    // Five tries 20 ms apart, about 80 ms of waiting in all, and only for access-denied or
    // sharing-violation errors.
    if (essai == 4 || (e != ERROR_ACCESS_DENIED && e != ERROR_SHARING_VIOLATION)) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    SetLastError(e);
  }
}

}  // namespace

// Sous Windows, le temporaire hérite des droits du dossier (LOCALAPPDATA : l'utilisateur seul).
std::string remplacerFichier(const fs::path& chemin, std::string_view contenu, AccesFichier) {
  const auto temporaire = cheminTemporaire(chemin);
  const HANDLE f = CreateFileW(temporaire.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (f == INVALID_HANDLE_VALUE) return messageErreurSysteme(GetLastError());
  DWORD erreur = 0;
  if (!toutEcrire(f, contenu) || !FlushFileBuffers(f)) erreur = GetLastError();
  if (!CloseHandle(f) && erreur == 0) erreur = GetLastError();
  if (erreur == 0 && remplacer(temporaire, chemin)) return {};
  // The code comes from remplacer's failed move. It is read before DeleteFileW can overwrite it.
  if (erreur == 0) erreur = GetLastError();
  DeleteFileW(temporaire.c_str());
  return messageErreurSysteme(erreur);
}

void creerDossierPrive(const fs::path& dossier) {
  std::error_code ec;
  fs::create_directories(dossier, ec);
}

}  // namespace nakori
