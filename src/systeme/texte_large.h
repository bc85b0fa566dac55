#pragma once
// Conversions UTF-8 ⇄ UTF-16 des appels « W » de Windows : l'hôte ne manie que de l'UTF-8.
#include <optional>
#include <string>
#include <string_view>

namespace nakori {

// Rien si le texte n'est pas de l'UTF-8 valide.
std::optional<std::wstring> versLarge(std::string_view utf8);
// Rien si le texte contient une demi-paire de substitution isolée.
std::optional<std::string> depuisLarge(std::wstring_view utf16);
// Message du système pour un code d'erreur Windows, en UTF-8, sans fin de ligne.
std::string messageErreurSysteme(unsigned long code);

}  // namespace nakori
