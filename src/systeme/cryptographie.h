#pragma once
// Primitives du système pour le serveur local : source aléatoire sûre, SHA-256, comparaison en temps
// constant. Une implémentation par plateforme, choisie par CMake (libsodium ici, CNG sous Windows).
// Sûres entre fils ; lèvent std::runtime_error quand le système refuse.
#include <array>
#include <span>
#include <string_view>

namespace nakori {

// Remplit `octets` depuis la source aléatoire sûre du système.
void remplirAleatoire(std::span<unsigned char> octets);

std::array<unsigned char, 32> sha256(std::string_view octets);

// Vrai si a == b ; la durée ne dépend que des longueurs, jamais du contenu.
bool egauxTempsConstant(std::string_view a, std::string_view b);

}  // namespace nakori
