/*
 * Implements the system primitives on libsodium: random bytes, SHA-256 and constant-time equality.
 * Only the random source needs the one-time library initialisation.
 */
#include <sodium.h>

#include <stdexcept>

#include "systeme/cryptographie.h"

namespace nakori {
namespace {

void initialiser() {
  // The static runs `sodium_init` once. A failure is remembered, and every later call throws.
  static const bool pret = sodium_init() >= 0;
  if (!pret) throw std::runtime_error("source aléatoire indisponible");
}

}  // namespace

void remplirAleatoire(std::span<unsigned char> octets) {
  initialiser();
  randombytes_buf(octets.data(), octets.size());
}

std::array<unsigned char, 32> sha256(std::string_view octets) {
  std::array<unsigned char, 32> h;
  crypto_hash_sha256(h.data(), reinterpret_cast<const unsigned char*>(octets.data()), octets.size());
  return h;
}

bool egauxTempsConstant(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // Two empty inputs are equal without calling `sodium_memcmp`.
  if (a.empty()) return true;
  return sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace nakori
