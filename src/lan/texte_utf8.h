#pragma once
// Petits outils de texte UTF-8 pour le serveur local : décodage des adresses, octets invalides,
// espaces, minuscules et coupe par caractères.
#include <string>
#include <string_view>

namespace nakori::lan {

// Octets → texte UTF-8 : chaque séquence invalide devient U+FFFD (sous-partie maximale).
std::string remplacerUtf8Invalide(std::string_view octets);

// "%XX" → l'octet, "+" → espace, "%" isolé reste tel quel ; le résultat est relu en UTF-8.
std::string decoderPourcent(std::string_view texte);

// Retire les blancs (ASCII et espaces Unicode) aux deux bouts.
std::string_view rogner(std::string_view texte);

// Minuscules : ASCII, Latin-1, Latin étendu A, grec et cyrillique de base.
std::string minuscules(std::string_view texte);

// Les `n` premiers caractères (points de code) d'un texte UTF-8 valide.
std::string premiersCaracteres(std::string_view texte, std::size_t n);

}  // namespace nakori::lan
