#pragma once
// Format du paquet de contenu embarqué (écrit par l'outil `empaqueter`, lu au démarrage) :
//   "NKC1", u32 nombre d'entrées, puis par entrée : u16 longueur du chemin, chemin,
//   u64 position des octets compressés (depuis le début du paquet), u64 longueur compressée,
//   u64 taille d'origine ; puis les données zstd. Entiers en petit-boutiste.
#include <cstdint>
#include <string_view>

namespace nakori::paquet {

inline constexpr std::string_view kMagique = "NKC1";

}  // namespace nakori::paquet
