#pragma once
// Outil des tests : PBKDF2-HMAC-SHA-256 (un bloc de 32 octets) comme le calcule un appareil secondaire,
// en hexadécimal minuscule. libsodium ici, CNG sous Windows.
#include <string>

namespace nakori::lan::essai {

std::string pbkdf2Sha256Hex(const std::string& secret, const std::string& sel, unsigned iterations = 600000);

}  // namespace nakori::lan::essai
