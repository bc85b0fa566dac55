#pragma once
// Nom de fichier ou de dossier sûr : ASCII lettres, chiffres, espace, "_", "-", "." ;
// jamais de ".." ni de séparateur. `parDefaut` quand il ne reste rien d'utilisable.
#include <string>
#include <string_view>

namespace nakori {

std::string assainirNom(std::string_view texte, std::string_view parDefaut);

}  // namespace nakori
