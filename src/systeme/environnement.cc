/*
 * Reads one variable from an environment table, rejecting empty values and any bytes that fail a
 * lead-byte and continuation-byte check.
 */
#include "systeme/environnement.h"

namespace nakori {
namespace {

bool estUtf8Valide(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    const int suite = c < 0x80 ? 0 : (c >= 0xC2 && c <= 0xDF) ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c >= 0xF0 && c <= 0xF4) ? 3 : -1;
    // For ASCII this bound never trips. For example, C3 A9 at i=0 needs 1 < 2; then A9 & C0 is 80,
    // so i becomes 2.
    if (suite < 0 || i + suite >= s.size() + (suite == 0)) return false;
    for (int k = 1; k <= suite; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += 1 + suite;
  }
  return true;
}

}  // namespace

std::optional<std::string> variable(const Environnement& env, std::string_view nom) {
  auto it = env.find(nom);
  if (it == env.end() || it->second.empty() || !estUtf8Valide(it->second)) return std::nullopt;
  return it->second;
}

}  // namespace nakori
