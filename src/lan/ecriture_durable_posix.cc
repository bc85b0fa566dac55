/*
 * Writes files atomically on POSIX. Content goes to a uniquely named hidden temporary in the
 * target's directory, is fsynced, is renamed over the target, and the directory is then fsynced.
 * oublierTemporaires deletes leftover temporaries that follow the same naming scheme, except this
 * process's own. creerDossierPrive creates a missing directory restricted to its owner. Errors
 * surface only as a false return or are ignored.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>

#include "lan/ecriture_durable.h"

namespace nakori::lan {
namespace {

namespace fs = std::filesystem;

// For a target "etat.json" the prefix is ".etat.json.", and temporaries are named
// ".etat.json.<pid>.<n>.tmp".
std::string prefixeTemporaire(const fs::path& chemin) { return "." + chemin.filename().string() + "."; }

// Writes repeatedly until all bytes are out. EINTR is retried, and any other error or a zero-byte
// write returns false.
bool toutEcrire(int fd, std::string_view o) {
  while (!o.empty()) {
    const auto n = ::write(fd, o.data(), o.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    o.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// An empty parent path means the current directory. Open and fsync failures are ignored.
void synchroniserDossier(const fs::path& dossier) {
  const int fd = ::open(dossier.empty() ? "." : dossier.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

bool ecrireFichierAtomique(const fs::path& chemin, std::string_view contenu) {
  // The pid and an atomic counter make names distinct across processes and threads, and O_EXCL
  // refuses a name that already exists.
  static std::atomic<unsigned> compteur{0};
  const auto temporaire = chemin.parent_path() / (prefixeTemporaire(chemin) + std::to_string(::getpid()) + "." +
                                                  std::to_string(++compteur) + ".tmp");
  const int fd = ::open(temporaire.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  bool ok = toutEcrire(fd, contenu) && ::fsync(fd) == 0;
  // close runs even after a failed write or fsync, and a failing close also fails the whole write.
  ok = ::close(fd) == 0 && ok;
  std::error_code ec;
  if (ok) fs::rename(temporaire, chemin, ec);
  // On any failure the temporary is removed and the target is left as it was.
  if (!ok || ec) {
    fs::remove(temporaire, ec);
    return false;
  }
  synchroniserDossier(chemin.parent_path());
  return true;
}

void oublierTemporaires(const fs::path& chemin) {
  const auto prefixe = prefixeTemporaire(chemin);
  const auto notre = prefixe + std::to_string(::getpid()) + ".";
  std::error_code ec;
  // The scan stops at the first directory error, and errors from single removals are ignored.
  for (fs::directory_iterator it(chemin.parent_path(), ec), fin; !ec && it != fin; it.increment(ec)) {
    const auto nom = it->path().filename().string();
    // Ceux de ce processus peuvent être en cours d'écriture.
    if (nom.starts_with(prefixe) && nom.ends_with(".tmp") && !nom.starts_with(notre)) {
      std::error_code e;
      fs::remove(it->path(), e);
    }
  }
}

void creerDossierPrive(const fs::path& dossier) {
  std::error_code ec;
  // An existing directory is kept with its permissions as they are. Only the last path component
  // receives owner-only permissions, not any parents created along the way.
  if (fs::exists(dossier, ec)) return;
  fs::create_directories(dossier, ec);
  fs::permissions(dossier, fs::perms::owner_all, fs::perm_options::replace, ec);
}

}  // namespace nakori::lan
