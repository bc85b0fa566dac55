#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "lan/ecriture_durable.h"

namespace nakori::lan {
namespace {

namespace fs = std::filesystem;

bool toutEcrire(int fd, std::string_view o) {
  while (!o.empty()) {
    const auto n = ::write(fd, o.data(), o.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    o.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

void synchroniserDossier(const fs::path& dossier) {
  const int fd = ::open(dossier.empty() ? "." : dossier.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

bool ecrireFichierAtomique(const fs::path& chemin, std::string_view contenu) {
  const auto temporaire = cheminTemporaire(chemin);
  const int fd = ::open(temporaire.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  bool ok = toutEcrire(fd, contenu) && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  std::error_code ec;
  if (ok) fs::rename(temporaire, chemin, ec);
  if (!ok || ec) {
    fs::remove(temporaire, ec);
    return false;
  }
  synchroniserDossier(chemin.parent_path());
  return true;
}

void creerDossierPrive(const fs::path& dossier) {
  std::error_code ec;
  if (fs::exists(dossier, ec)) return;
  fs::create_directories(dossier, ec);
  fs::permissions(dossier, fs::perms::owner_all, fs::perm_options::replace, ec);
}

}  // namespace nakori::lan
