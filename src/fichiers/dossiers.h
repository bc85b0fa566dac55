#pragma once
// Dossiers de l'utilisateur, déduits de l'environnement seul (fonctions pures, textes UTF-8).
// Une règle par plateforme, choisie par CMake : dossiers_posix.cc, dossiers_windows.cc.
#include <filesystem>
#include <optional>

#include "systeme/environnement.h"

namespace nakori {

// Dossier de base des fichiers produits.
//   Windows : USERPROFILE\Documents ; sinon LOCALAPPDATA ; sinon le dossier temporaire.
//   POSIX : USERPROFILE/Documents ; sinon $XDG_DOCUMENTS_DIR, sinon $HOME/Documents ; sinon LOCALAPPDATA ;
//   sinon le dossier temporaire.
std::filesystem::path dossierBase(const Environnement& env);

// Dossier temporaire. Windows : TMP, TEMP, USERPROFILE, SYSTEMROOT\Temp. POSIX : TMPDIR, TEMP, TMP, /tmp.
std::filesystem::path dossierTemporaire(const Environnement& env);

// Données locales de l'application (fichier d'état du serveur) : LOCALAPPDATA ; sous POSIX aussi
// $XDG_DATA_HOME, puis $HOME/.local/share. Rien quand aucun n'est connu.
std::optional<std::filesystem::path> dossierDonneesLocales(const Environnement& env);

// Données du web view : dossierDonneesLocales, sinon le dossier temporaire.
std::filesystem::path dossierDonnees(const Environnement& env);

}  // namespace nakori
