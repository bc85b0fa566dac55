#pragma once
// Compression des fichiers du paquet embarqué : une méthode par plateforme, choisie par CMake.
//   compression_zstd.cc  : zstd (magique « NKC1 »).
//   compression_brute.cc : octets tels quels (magique « NKB1 ») ; Windows, où zstd manque à mingw.
// Le magique du paquet dit la méthode : un paquet d'une autre méthode est refusé à la lecture.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace nakori::compression {

extern const std::string_view kMagique;

// Lève std::runtime_error en cas d'échec.
std::string compresser(std::string_view brut, int niveau);

// Lève std::runtime_error si les octets ne redonnent pas exactement `taille` octets.
std::string decompresser(std::span<const unsigned char> compresse, std::size_t taille);

}  // namespace nakori::compression
