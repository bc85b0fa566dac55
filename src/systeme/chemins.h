#pragma once
// Chemins ⇄ textes UTF-8, les mêmes sur toutes les plateformes. Sous Windows, un std::string passé
// tel quel à std::filesystem::path serait lu dans la page de code locale : toujours passer par ici.
#include <filesystem>
#include <string>
#include <string_view>

namespace nakori {

inline std::filesystem::path cheminUtf8(std::string_view texte) {
  return std::filesystem::path(std::u8string(texte.begin(), texte.end()));
}

inline std::string texteUtf8(const std::filesystem::path& chemin) {
  const auto u = chemin.u8string();
  return std::string(u.begin(), u.end());
}

}  // namespace nakori
