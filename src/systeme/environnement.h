#pragma once
// Variables d'environnement sous forme de table, pour que les règles de dossiers restent pures.
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace nakori {

using Environnement = std::map<std::string, std::string, std::less<>>;

Environnement environnementProcessus();

// Valeur non vide et en UTF-8 valide, sinon rien.
std::optional<std::string> variable(const Environnement& env, std::string_view nom);

}  // namespace nakori
