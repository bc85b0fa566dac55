/*
 * Returns the first POSIX candidate this process may execute, checked with access and X_OK,
 * otherwise nothing.
 */
#include <unistd.h>

#include "plateforme/navigateur/recherche_navigateur.h"

namespace nakori::navigateur {

std::optional<std::filesystem::path> trouverNavigateur(const Environnement& env) {
  for (const auto& c : candidatsPosix(env))
    if (::access(c.c_str(), X_OK) == 0) return c;
  return std::nullopt;
}

}  // namespace nakori::navigateur
