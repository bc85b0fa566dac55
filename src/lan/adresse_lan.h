#pragma once
// Adresse du réseau local montrée aux utilisateurs.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace nakori::lan {

// (ip cible, port) → adresse locale IPv4 choisie par le système, en ordre réseau.
using SondeAdresse = std::function<std::optional<std::uint32_t>(std::uint32_t, std::uint16_t)>;

// Première adresse utilisable (ni 127.x, ni 0.0.0.0, ni 169.254.x) vers les passerelles habituelles ;
// "127.0.0.1" quand aucune ne convient.
std::string detecterAdresseLan(const SondeAdresse& sonde);

}  // namespace nakori::lan
