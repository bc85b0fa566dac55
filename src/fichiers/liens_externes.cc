#include "fichiers/liens_externes.h"

#include "app/configuration.h"

namespace nakori {

bool lienPermis(std::string_view url) {
  // Un caractère de contrôle (saut de ligne, tabulation…) pourrait être lu par l'ouvreur du système
  // comme une seconde ligne ou un autre argument.
  for (std::size_t i = 0; i < url.size(); ++i) {
    const auto c = static_cast<unsigned char>(url[i]);
    if (c < 0x20 || c == 0x7f) return false;
    if (c == 0xc2 && i + 1 < url.size() && static_cast<unsigned char>(url[i + 1]) <= 0x9f) return false;  // U+0080 à U+009F
  }
  return url.starts_with(configuration::kPrefixeWhatsApp) || url.starts_with(configuration::kPrefixeSiteFabricant);
}

}  // namespace nakori
