/*
 * Replaces a file on POSIX: an exclusive temporary beside the target is written, fsynced, closed,
 * renamed over the target, and then the parent directory is fsynced. Any earlier failure deletes
 * the temporary and returns the errno text.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "systeme/ecriture_durable.h"

namespace nakori {
namespace {

namespace fs = std::filesystem;

std::string raison(int code) { return std::generic_category().message(code); }

// 0 si tout est écrit, sinon le code d'erreur.
int toutEcrire(int fd, std::string_view o) {
  while (!o.empty()) {
    // Retries on EINTR and moves past partial writes. A zero return becomes EIO so the loop cannot
    // spin forever.
    const auto n = ::write(fd, o.data(), o.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return EIO;
    o.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

void synchroniserDossier(const fs::path& dossier) {
  const int fd = ::open(dossier.empty() ? "." : dossier.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::string remplacerFichier(const fs::path& chemin, std::string_view contenu, AccesFichier acces) {
  const auto temporaire = cheminTemporaire(chemin);
  const mode_t mode = acces == AccesFichier::proprietaire ? 0600 : 0666;
  // O_EXCL fails rather than reuse an existing file, and the mode is still reduced by the umask.
  const int fd = ::open(temporaire.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  if (fd < 0) return raison(errno);
  int erreur = toutEcrire(fd, contenu);
  if (erreur == 0 && ::fsync(fd) != 0) erreur = errno;
  // close can report a delayed write error, which is kept only if nothing failed earlier.
  if (::close(fd) != 0 && erreur == 0) erreur = errno;
  std::error_code ec;
  if (erreur == 0) fs::rename(temporaire, chemin, ec);
  if (erreur != 0 || ec) {
    std::error_code ignore;
    fs::remove(temporaire, ignore);
    return erreur != 0 ? raison(erreur) : ec.message();
  }
  // Makes the rename itself durable; a directory that cannot be opened is skipped silently.
  synchroniserDossier(chemin.parent_path());
  return {};
}

void creerDossierPrive(const fs::path& dossier) {
  std::error_code ec;
  // An existing directory keeps its permissions. Only the last component gets 0700, and errors are
  // ignored.
  if (fs::exists(dossier, ec)) return;
  fs::create_directories(dossier, ec);
  fs::permissions(dossier, fs::perms::owner_all, fs::perm_options::replace, ec);
}

}  // namespace nakori
