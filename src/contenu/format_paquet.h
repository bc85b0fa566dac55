#pragma once
// Format du paquet de contenu embarqué (écrit par l'outil `empaqueter`, lu au démarrage) :
//   magique de la méthode (compression.h : "NKC1" zstd, "NKB1" brut), u32 nombre d'entrées, puis par
//   entrée : u16 longueur du chemin, chemin, u64 position des octets compressés (depuis le début du
//   paquet), u64 longueur compressée, u64 taille d'origine ; puis les données. Entiers en petit-boutiste.
#include <cstddef>

namespace nakori::paquet {

inline constexpr std::size_t kTailleMagique = 4;

}  // namespace nakori::paquet
