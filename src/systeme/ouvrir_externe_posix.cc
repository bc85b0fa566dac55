#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <thread>

#include "systeme/ouvrir_externe.h"

extern char** environ;

namespace nakori {

std::string ouvrirAvecProgrammeParDefaut(const std::string& cible) {
  std::string programme = "xdg-open";
  char* argv[] = {programme.data(), const_cast<char*>(cible.c_str()), nullptr};
  pid_t pid = 0;
  const int erreur = posix_spawnp(&pid, programme.c_str(), nullptr, nullptr, argv, environ);
  if (erreur != 0) return std::strerror(erreur);
  // Récolte le processus en arrière-plan pour ne laisser aucun zombie.
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
  return {};
}

}  // namespace nakori
