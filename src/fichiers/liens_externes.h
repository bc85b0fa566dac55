#pragma once
// Liens externes permis : lien WhatsApp « cliquer pour discuter » ou site du fabricant, en HTTPS.
#include <string_view>

namespace nakori {

bool lienPermis(std::string_view url);

inline constexpr std::string_view kMessageLienRefuse =
    "Lien externe refusé : seuls les liens WhatsApp et le site NAKORI peuvent être ouverts.";

}  // namespace nakori
