/*
 * Decodes standard base64 by shifting each 6-bit value into an accumulator and emitting a byte
 * whenever at least 8 bits are pending.
 */
#include "fichiers/base64.h"

#include <array>

namespace nakori {
namespace {

// Built at compile time: -1 marks bytes outside the alphabet, every other entry holds its 6-bit
// index.
constexpr std::array<signed char, 256> tableDecodage() {
  std::array<signed char, 256> t{};
  for (auto& v : t) v = -1;
  constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  for (std::size_t i = 0; i < alphabet.size(); ++i) t[static_cast<unsigned char>(alphabet[i])] = static_cast<signed char>(i);
  return t;
}

constexpr auto kTable = tableDecodage();

bool estBlanc(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r'; }

}  // namespace

std::optional<std::string> decoderBase64(std::string_view texte) {
  std::string octets;
  octets.reserve(texte.size() / 4 * 3 + 3);
  std::uint32_t accu = 0;
  int bits = 0;
  for (char c : texte) {
    if (estBlanc(c)) continue;
    if (c == '=') break;
    const auto v = kTable[static_cast<unsigned char>(c)];
    if (v < 0) return std::nullopt;
    // High bits may fall off the 32-bit accumulator, but at most 13 bits are pending, for example
    // T (19) then W (22) give 12 bits and emit (19<<2)|(22>>4) = 77, keeping 4 bits.
    accu = (accu << 6) | static_cast<std::uint32_t>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      octets.push_back(static_cast<char>((accu >> bits) & 0xFF));
    }
  }
  // Fewer than 8 leftover bits are dropped, so unpadded input still yields all its whole bytes.
  return octets;
}

}  // namespace nakori
