#include <unistd.h>

#include "systeme/environnement.h"

extern char** environ;

namespace nakori {

Environnement environnementProcessus() {
  Environnement env;
  for (char** e = environ; e && *e; ++e) {
    std::string_view ligne(*e);
    const auto egal = ligne.find('=');
    if (egal != std::string_view::npos) env.emplace(ligne.substr(0, egal), ligne.substr(egal + 1));
  }
  return env;
}

unsigned long numeroProcessus() { return static_cast<unsigned long>(::getpid()); }

void fluxStandardBinaires() {}

}  // namespace nakori
