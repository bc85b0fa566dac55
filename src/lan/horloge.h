#pragma once
// Heure du serveur local, injectable pour les tests : millisecondes depuis 1970-01-01 UTC.
#include <cstdint>
#include <functional>
#include <string>

namespace nakori::lan {

using Horloge = std::function<std::int64_t()>;

Horloge horlogeSysteme();

// ISO 8601 UTC avec millisecondes : 2026-01-31T09:05:07.042Z
std::string isoMillisecondes(std::int64_t ms);

}  // namespace nakori::lan
