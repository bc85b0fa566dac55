/*
 * Checks in forked children that a write past RLIMIT_FSIZE kills the child with SIGXFSZ by
 * default, and fails with EFBIG after preparerProcessus.
 */
#include "systeme/processus.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

namespace nakori {
namespace {

// Dans un fils borné à 16 Kio par fichier : 0 quand l'écriture de 64 Kio échoue en EFBIG.
int ecrireAuDelaDeLaLimite(const std::filesystem::path& chemin, bool preparer) {
  const pid_t fils = ::fork();
  if (fils == 0) {
    if (preparer) preparerProcessus();
    rlimit r{16 * 1024, 16 * 1024};
    ::setrlimit(RLIMIT_FSIZE, &r);
    const int fd = ::open(chemin.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const std::string octets(64 * 1024, 'x');
    std::size_t ecrits = 0;
    while (ecrits < octets.size()) {
      const auto n = ::write(fd, octets.data() + ecrits, octets.size() - ecrits);
      // The first write stops at the 16 KiB limit and the next one fails or raises the signal.
      // Exit 2 flags another errno; _exit skips the parent's inherited exit handlers.
      if (n < 0) ::_exit(errno == EFBIG ? 0 : 2);
      ecrits += static_cast<std::size_t>(n);
    }
    ::_exit(3);
  }
  int statut = 0;
  ::waitpid(fils, &statut, 0);
  // A signal death is negated so it cannot be confused with exit codes 0, 2 or 3.
  return WIFSIGNALED(statut) ? -WTERMSIG(statut) : WEXITSTATUS(statut);
}

TEST(Processus, FichierTropGrandRefuseSansTuerLeProcessus) {
  // The pid in the name keeps concurrent runs apart.
  const auto chemin = std::filesystem::temp_directory_path() / ("nakori-xfsz-" + std::to_string(::getpid()));
  EXPECT_EQ(ecrireAuDelaDeLaLimite(chemin, false), -SIGXFSZ);  // réglage par défaut : tué
  EXPECT_EQ(ecrireAuDelaDeLaLimite(chemin, true), 0);
  std::filesystem::remove(chemin);
}

}  // namespace
}  // namespace nakori
