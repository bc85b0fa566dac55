/*
 * Computes one 32-byte PBKDF2-HMAC-SHA-256 block with libsodium's HMAC primitives and returns it
 * as lowercase hex, or an empty string when libsodium cannot start.
 */
#include <sodium.h>

#include <algorithm>

#include "lan/essai_pbkdf2.h"

namespace nakori::lan::essai {

std::string pbkdf2Sha256Hex(const std::string& secret, const std::string& sel, unsigned iterations) {
  if (sodium_init() < 0) return {};
  unsigned char u[32], t[32];
  crypto_auth_hmacsha256_state s;
  // The first HMAC input is the salt followed by the big-endian block index 1, which PBKDF2
  // requires for its first block.
  const std::string premier = sel + std::string("\0\0\0\1", 4);
  crypto_auth_hmacsha256_init(&s, reinterpret_cast<const unsigned char*>(secret.data()), secret.size());
  crypto_auth_hmacsha256_update(&s, reinterpret_cast<const unsigned char*>(premier.data()), premier.size());
  crypto_auth_hmacsha256_final(&s, u);
  std::copy(u, u + 32, t);
  // Each round HMACs the previous U and XORs it into T. With `iterations` at 1 the loop is skipped
  // and T is U1.
  for (unsigned i = 1; i < iterations; ++i) {
    crypto_auth_hmacsha256_init(&s, reinterpret_cast<const unsigned char*>(secret.data()), secret.size());
    crypto_auth_hmacsha256_update(&s, u, 32);
    crypto_auth_hmacsha256_final(&s, u);
    for (int k = 0; k < 32; ++k) t[k] ^= u[k];
  }
  char hex[65];
  sodium_bin2hex(hex, sizeof hex, t, 32);
  return hex;
}

}  // namespace nakori::lan::essai
