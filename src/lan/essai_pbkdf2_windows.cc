/*
 * Derives the same block through CNG: opens SHA-256 in HMAC mode and lets BCryptDeriveKeyPBKDF2
 * fill 32 bytes, which are hex-encoded in lowercase.
 */
#include <windows.h>
#include <bcrypt.h>

#include "lan/essai_pbkdf2.h"

namespace nakori::lan::essai {

std::string pbkdf2Sha256Hex(const std::string& secret, const std::string& sel, unsigned iterations) {
  BCRYPT_ALG_HANDLE hmac = nullptr;
  // A negative NTSTATUS means failure, and the caller then gets an empty string.
  if (BCryptOpenAlgorithmProvider(&hmac, BCRYPT_SHA256_ALGORITHM, nullptr, BCRYPT_ALG_HANDLE_HMAC_FLAG) < 0) return {};
  unsigned char t[32];
  const auto s = BCryptDeriveKeyPBKDF2(hmac, reinterpret_cast<PUCHAR>(const_cast<char*>(secret.data())),
                                       static_cast<ULONG>(secret.size()), reinterpret_cast<PUCHAR>(const_cast<char*>(sel.data())),
                                       static_cast<ULONG>(sel.size()), iterations, t, sizeof t, 0);
  // The provider is closed before the status is checked, so the failure path also releases it.
  BCryptCloseAlgorithmProvider(hmac, 0);
  if (s < 0) return {};
  std::string hex;
  // Each byte gives two digits, high nibble first; for example 0xA7 becomes "a7".
  for (const auto o : t) {
    hex.push_back("0123456789abcdef"[o >> 4]);
    hex.push_back("0123456789abcdef"[o & 15]);
  }
  return hex;
}

}  // namespace nakori::lan::essai
