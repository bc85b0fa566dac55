#pragma once
// Décodage base64 (alphabet standard) tolérant : blancs ASCII ignorés, arrêt au premier "=",
// bits restants ignorés, bourrage facultatif. Tout autre caractère : rien (std::nullopt).
#include <optional>
#include <string>
#include <string_view>

namespace nakori {

std::optional<std::string> decoderBase64(std::string_view texte);

}  // namespace nakori
