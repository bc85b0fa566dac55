#pragma once
// Types des fichiers que l'hôte écrit et ouvre : ceux que le produit fabrique (PDF, CSV, JSON ; les
// sauvegardes finissent en « .nakori.json »). Tout autre, un lanceur (.desktop, .sh, .bat, .exe) ou un
// nom sans extension, serait exécuté par le programme par défaut du système.
#include <optional>
#include <string>
#include <string_view>

namespace nakori {

// Extension telle qu'écrite : le texte après le dernier "." ; vide sans "." ou si le nom finit par ".".
std::string_view extensionFichier(std::string_view nom);

// Extension permise, sans distinction de casse : exacte, sans blanc ni point autour.
bool typeFichierPermis(std::string_view nom);

// Refus à rendre pour ce nom : « Type de fichier non autorisé : {extension} » (« (aucune) » sans
// extension), ou rien si le type est permis.
std::optional<std::string> refusTypeFichier(std::string_view nom);

// Noms de périphériques réservés par Windows (CON, PRN, AUX, NUL, COM1 à COM9, LPT1 à LPT9), avec
// ou sans extension, en toute casse : refusés sur toutes les plateformes, pour que les fichiers et
// sauvegardes restent lisibles d'un système à l'autre. Rend le refus à montrer, ou rien.
// `quoi` : « fichier » ou « dossier ».
std::optional<std::string> refusNomReserve(std::string_view nom, std::string_view quoi);

}  // namespace nakori
