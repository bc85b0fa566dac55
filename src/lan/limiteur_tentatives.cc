/*
 * Hashes a key text with SHA-256 and keeps the first 16 bytes as its fixed-size key.
 */
#include "lan/limiteur_tentatives.h"

#include "systeme/cryptographie.h"

namespace nakori::lan {

std::string empreinteCle(std::string_view texte) {
  const auto h = sha256(texte);
  return std::string(reinterpret_cast<const char*>(h.data()), 16);
}

}  // namespace nakori::lan
