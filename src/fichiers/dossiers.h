#pragma once
// Dossiers de l'utilisateur, déduits de l'environnement seul (fonctions pures).
#include <filesystem>

#include "systeme/environnement.h"

namespace nakori {

// Dossier de base des fichiers produits : USERPROFILE/Documents ; sinon le dossier Documents XDG
// ($XDG_DOCUMENTS_DIR, sinon $HOME/Documents) ; sinon LOCALAPPDATA ; sinon le dossier temporaire.
std::filesystem::path dossierBase(const Environnement& env);

// Dossier temporaire : TMPDIR, TEMP, TMP, sinon /tmp.
std::filesystem::path dossierTemporaire(const Environnement& env);

// Dossier des données de l'application : LOCALAPPDATA ; sinon $XDG_DATA_HOME ; sinon $HOME/.local/share ;
// sinon le dossier temporaire.
std::filesystem::path dossierDonnees(const Environnement& env);

}  // namespace nakori
