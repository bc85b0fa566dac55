#include "lan/plateforme_serveur.h"

#include <windows.h>

namespace nakori::lan {

// Winsock ne dit pas ce que le pair a acquitté sans SIO_TCP_INFO (Windows 10 1703) : ce qui est
// écrit compte comme remis.
std::optional<std::size_t> octetsNonRemis(PoigneeSocket) { return std::nullopt; }

void rendreMemoireLibre() { ::HeapCompact(::GetProcessHeap(), 0); }

}  // namespace nakori::lan
