/*
 * zstd method: compresser writes into a buffer sized by ZSTD_compressBound, so one call has room,
 * then trims it to the produced length. decompresser requires zstd to produce exactly taille bytes
 * and throws otherwise.
 */
#include <zstd.h>

#include <stdexcept>

#include "contenu/compression.h"

namespace nakori::compression {

const std::string_view kMagique = "NKC1";

std::string compresser(std::string_view brut, int niveau) {
  std::string z(ZSTD_compressBound(brut.size()), '\0');
  const auto n = ZSTD_compress(z.data(), z.size(), brut.data(), brut.size(), niveau);
  if (ZSTD_isError(n)) throw std::runtime_error(ZSTD_getErrorName(n));
  z.resize(n);
  return z;
}

std::string decompresser(std::span<const unsigned char> compresse, std::size_t taille) {
  std::string octets(taille, '\0');
  const auto r = ZSTD_decompress(octets.data(), octets.size(), compresse.data(), compresse.size());
  if (ZSTD_isError(r) || r != taille) throw std::runtime_error("zstd");
  return octets;
}

}  // namespace nakori::compression
