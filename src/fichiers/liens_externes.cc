#include "fichiers/liens_externes.h"

#include "app/configuration.h"

namespace nakori {

bool lienPermis(std::string_view url) {
  return url.starts_with(configuration::kPrefixeWhatsApp) || url.starts_with(configuration::kPrefixeSiteFabricant);
}

}  // namespace nakori
