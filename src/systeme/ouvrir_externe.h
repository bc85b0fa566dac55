#pragma once
// Ouverture d'un fichier ou d'un lien avec le programme par défaut du système.
// Jamais par un interpréteur de commandes : la cible est passée comme un seul argument.
// Ne lance que le programme et n'attend pas sa fin. Renvoie un texte d'erreur, ou vide si lancé.
#include <string>

namespace nakori {

std::string ouvrirAvecProgrammeParDefaut(const std::string& cible);

}  // namespace nakori
