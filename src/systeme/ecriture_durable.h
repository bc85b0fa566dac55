#pragma once
// Remplacement durable d'un fichier : temporaire du même dossier, écrit, synchronisé, renommé sur la
// cible. Sert au fichier d'état du serveur local et aux fichiers produits par l'interface. Une
// implémentation par plateforme, choisie par CMake (ecriture_durable_posix.cc,
// ecriture_durable_windows.cc) ; les noms des temporaires et leur nettoyage sont communs.
#include <filesystem>
#include <string>
#include <string_view>

namespace nakori {

// Droits du nouveau fichier. POSIX : 0600, ou 0666 moins le masque du processus ; Windows : ceux
// hérités du dossier dans les deux cas.
enum class AccesFichier { proprietaire, ordinaire };

// Temporaire écrit, synchronisé, renommé sur la cible (POSIX : fsync, rename, fsync du dossier ;
// Windows : FlushFileBuffers, MoveFileExW avec remplacement et écriture immédiate) : après un échec,
// un arrêt brutal ou une coupure, la cible est l'ancienne ou la nouvelle, entière. Renvoie vide si
// la cible est remplacée, sinon la raison du système (l'ancienne reste, le temporaire est ôté).
std::string remplacerFichier(const std::filesystem::path& chemin, std::string_view contenu, AccesFichier acces);

// Fichier d'état : remplacerFichier réservé au propriétaire ; faux en cas d'échec.
bool ecrireFichierAtomique(const std::filesystem::path& chemin, std::string_view contenu);

// Temporaire propre à ce processus et à cette écriture, dans le dossier de la cible, au nom court
// (« .nkv<processus>-<n>.tmp ») quelle que soit la longueur du sien.
std::filesystem::path cheminTemporaire(const std::filesystem::path& chemin);

// Ôte du dossier les temporaires de ce module (aussi l'ancienne forme « .<nom>.<processus>.<n>.tmp »)
// laissés par un processus tué au milieu d'une écriture : d'un processus qui n'existe plus, ou plus
// vieux que quelques minutes. Ceux de ce processus restent.
void nettoyerTemporaires(const std::filesystem::path& dossier);

// Crée le dossier au besoin, réservé au propriétaire.
void creerDossierPrive(const std::filesystem::path& dossier);

}  // namespace nakori
