#include "lan/plateforme_serveur.h"

#include <windows.h>

namespace nakori::lan {

// Winsock ne dit pas ce que le pair a acquitté sans SIO_TCP_INFO (Windows 10 1703) : ce qui est
// écrit compte comme remis.
std::optional<std::size_t> octetsNonRemis(PoigneeSocket) { return std::nullopt; }

// Une socket n'appartient qu'à un seul port de complétion : la première boucle accepte pour toutes.
std::optional<PoigneeSocket> dupliquerEcoute(PoigneeSocket) { return std::nullopt; }

void preparerFilReseau() {}

void rendreMemoireLibre() { ::HeapCompact(::GetProcessHeap(), 0); }
// Le tas de Windows prend déjà à part (VirtualAlloc) et rend aussitôt ses très gros blocs (au-delà
// de son seuil, de l'ordre du Mio) : rien à régler.
void reglerAllocateur() {}

// TransmitFile demanderait un vrai fichier et des E/S superposées : le texte s'écrit tel quel.
std::shared_ptr<const Miroir> Miroir::creer(std::string_view) { return nullptr; }
Miroir::~Miroir() = default;
std::size_t Miroir::octetsVivants() { return 0; }
std::size_t Miroir::octetsVivantsPic() { return 0; }
std::ptrdiff_t Miroir::envoyer(PoigneeSocket, std::size_t, std::size_t) const { return -1; }

}  // namespace nakori::lan
