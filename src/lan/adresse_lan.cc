#include "lan/adresse_lan.h"

#include <array>

namespace nakori::lan {
namespace {

struct Candidat {
  std::array<std::uint8_t, 4> ip;
  std::uint16_t port;
};

// The order is the priority. Each target is only passed to the probe, and the probe decides which
// local address would be used.
constexpr Candidat kCandidats[] = {
    {{192, 168, 1, 1}, 80}, {{192, 168, 0, 1}, 80}, {{192, 168, 137, 1}, 80}, {{192, 168, 43, 1}, 80},
    {{10, 0, 0, 1}, 80},    {{172, 16, 0, 1}, 80},  {{8, 8, 8, 8}, 80},
};

// Octets dans l'ordre réseau, quel que soit l'ordre de la machine.
std::uint32_t versReseau(const std::array<std::uint8_t, 4>& o) {
  std::uint32_t v;
  auto* p = reinterpret_cast<std::uint8_t*>(&v);
  // Copying byte by byte through a pointer puts 192, 168, 1, 1 in memory in that order on any
  // host, which is network order. octets reverses this.
  for (int i = 0; i < 4; ++i) p[i] = o[i];
  return v;
}

std::array<std::uint8_t, 4> octets(std::uint32_t reseau) {
  std::array<std::uint8_t, 4> o;
  const auto* p = reinterpret_cast<const std::uint8_t*>(&reseau);
  for (int i = 0; i < 4; ++i) o[i] = p[i];
  return o;
}

}  // namespace

std::string detecterAdresseLan(const SondeAdresse& sonde) {
  for (const auto& c : kCandidats) {
    const auto adresse = sonde(versReseau(c.ip), c.port);
    if (!adresse) continue;
    const auto o = octets(*adresse);
    const bool nulle = o[0] == 0 && o[1] == 0 && o[2] == 0 && o[3] == 0;
    if (o[0] == 127 || nulle || (o[0] == 169 && o[1] == 254)) continue;
    return std::to_string(o[0]) + "." + std::to_string(o[1]) + "." + std::to_string(o[2]) + "." + std::to_string(o[3]);
  }
  return "127.0.0.1";
}

}  // namespace nakori::lan
