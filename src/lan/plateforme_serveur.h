#pragma once
// Couture du serveur local avec le système, un fichier par plateforme (`*_posix`, `*_windows`).
#include <cstddef>
#include <cstdint>
#include <optional>

namespace nakori::lan {

#ifdef _WIN32
using PoigneeSocket = std::uintptr_t;
#else
using PoigneeSocket = int;
#endif

// Octets écrits sur la socket que le pair n'a pas encore acquittés ; rien quand le système ne le dit
// pas (ce qui est écrit compte alors comme remis).
std::optional<std::size_t> octetsNonRemis(PoigneeSocket socket);

// Rend au système la mémoire libérée que l'allocateur garde encore (après une rafale de connexions).
void rendreMemoireLibre();

}  // namespace nakori::lan
