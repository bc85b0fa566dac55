#pragma once
// Fichier d'état « wifi_state.json » : sessions, opérations appliquées et révision, gardés d'un
// lancement à l'autre. Fonctions appelées sous le verrou de l'état.
#include <filesystem>
#include <optional>
#include <string_view>

#include "systeme/environnement.h"

namespace nakori::lan {

struct EtatServeurWifi;

// LOCALAPPDATA ; sinon $XDG_DATA_HOME ; sinon $HOME/.local/share ; puis
// NAKORI/{assainirNom(identifiant_paquet)}/wifi_state.json. Rien quand aucun dossier n'est connu.
std::optional<std::filesystem::path> cheminFichierEtat(const Environnement& env, std::string_view identifiantPaquet);

// Relit le fichier : sessions encore valables, opérations appliquées, révision au plus grand.
// Un fichier absent ou illisible laisse l'état tel quel.
void rechargerFichierEtat(EtatServeurWifi& etat);

// Écrit le fichier (dossiers créés au besoin) ; les échecs sont ignorés, l'ancien fichier reste entier.
void ecrireFichierEtat(const EtatServeurWifi& etat);

// Écrit dans un fichier temporaire du même dossier puis le renomme sur la cible.
bool ecrireFichierAtomique(const std::filesystem::path& chemin, std::string_view contenu);

}  // namespace nakori::lan
