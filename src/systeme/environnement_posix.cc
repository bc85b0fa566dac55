/*
 * POSIX process environment and process checks, read from environ and probed with kill.
 */
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <limits>

#include "systeme/environnement.h"

extern char** environ;

namespace nakori {

Environnement environnementProcessus() {
  Environnement env;
  for (char** e = environ; e && *e; ++e) {
    std::string_view ligne(*e);
    const auto egal = ligne.find('=');
    // Entries without '=' are skipped; on a repeated name, emplace keeps the first.
    if (egal != std::string_view::npos) env.emplace(ligne.substr(0, egal), ligne.substr(egal + 1));
  }
  return env;
}

unsigned long numeroProcessus() { return static_cast<unsigned long>(::getpid()); }

bool processusVivant(unsigned long numero) {
  // 0 would signal the caller's process group, and larger numbers would cast to a negative pid.
  // Signal 0 only probes, and EPERM still means alive.
  if (numero == 0 || numero > static_cast<unsigned long>(std::numeric_limits<pid_t>::max())) return false;
  return ::kill(static_cast<pid_t>(numero), 0) == 0 || errno != ESRCH;
}

void fluxStandardBinaires() {}

}  // namespace nakori
