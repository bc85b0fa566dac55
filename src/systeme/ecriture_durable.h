#pragma once
// Écriture durable d'un petit fichier : le seul endroit du serveur qui parle au système de fichiers
// au-delà de la bibliothèque standard. Une implémentation par plateforme, choisie par CMake
// (ecriture_durable_posix.cc, ecriture_durable_windows.cc) ; les noms des temporaires sont communs.
#include <filesystem>
#include <string_view>

namespace nakori::lan {

// Fichier temporaire du même dossier, lisible du seul propriétaire, écrit, synchronisé, renommé sur
// la cible (POSIX : fsync, rename, fsync du dossier ; Windows : FlushFileBuffers, MoveFileExW avec
// remplacement et écriture immédiate) : après un arrêt brutal ou une coupure, la cible est
// l'ancienne ou la nouvelle, entière. Faux en cas d'échec (l'ancienne reste, le temporaire est ôté).
bool ecrireFichierAtomique(const std::filesystem::path& chemin, std::string_view contenu);

// Temporaire propre à ce processus et à cette écriture : « .<nom>.<processus>.<n>.tmp ».
std::filesystem::path cheminTemporaire(const std::filesystem::path& chemin);

// Ôte les temporaires laissés par un processus tué au milieu d'une écriture de `chemin`.
void oublierTemporaires(const std::filesystem::path& chemin);

// Crée le dossier au besoin, réservé au propriétaire.
void creerDossierPrive(const std::filesystem::path& dossier);

}  // namespace nakori::lan
