#include <windows.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "lan/ecriture_durable.h"

namespace nakori::lan {
namespace {

namespace fs = std::filesystem;

bool toutEcrire(HANDLE f, std::string_view o) {
  while (!o.empty()) {
    DWORD ecrits = 0;
    const auto n = static_cast<DWORD>(std::min<std::size_t>(o.size(), 1u << 30));
    if (!WriteFile(f, o.data(), n, &ecrits, nullptr) || ecrits == 0) return false;
    o.remove_prefix(ecrits);
  }
  return true;
}

// Un antivirus ou un indexeur qui lit la cible sans partage de suppression la bloque un instant.
bool remplacer(const fs::path& source, const fs::path& cible) {
  for (int essai = 0;; ++essai) {
    if (MoveFileExW(source.c_str(), cible.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
    const auto e = GetLastError();
    if (essai == 4 || (e != ERROR_ACCESS_DENIED && e != ERROR_SHARING_VIOLATION)) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

}  // namespace

bool ecrireFichierAtomique(const fs::path& chemin, std::string_view contenu) {
  const auto temporaire = cheminTemporaire(chemin);
  // Le dossier de LOCALAPPDATA n'est ouvert qu'à l'utilisateur : le temporaire en hérite ses droits.
  const HANDLE f = CreateFileW(temporaire.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (f == INVALID_HANDLE_VALUE) return false;
  bool ok = toutEcrire(f, contenu) && FlushFileBuffers(f);
  ok = CloseHandle(f) && ok;
  if (ok && remplacer(temporaire, chemin)) return true;
  DeleteFileW(temporaire.c_str());
  return false;
}

void creerDossierPrive(const fs::path& dossier) {
  std::error_code ec;
  fs::create_directories(dossier, ec);
}

}  // namespace nakori::lan
