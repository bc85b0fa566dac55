/*
 * Pass-through method: stored bytes are the original bytes, so the level is ignored and
 * decompression only checks that the stored length equals the expected size.
 */
#include <stdexcept>

#include "contenu/compression.h"

namespace nakori::compression {

const std::string_view kMagique = "NKB1";

std::string compresser(std::string_view brut, int) { return std::string(brut); }

std::string decompresser(std::span<const unsigned char> compresse, std::size_t taille) {
  if (compresse.size() != taille) throw std::runtime_error("taille différente");
  return std::string(reinterpret_cast<const char*>(compresse.data()), compresse.size());
}

}  // namespace nakori::compression
