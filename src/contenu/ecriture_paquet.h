#pragma once
// Écriture d'un paquet de contenu (format dans format_paquet.h) : chaque fichier compressé par la
// méthode de la plateforme (compression.h).
#include <map>
#include <string>

namespace nakori {

// Clé : chemin relatif sans "/" initial ; valeur : octets d'origine. Lève std::runtime_error si la compression échoue.
std::string ecrirePaquet(const std::map<std::string, std::string>& fichiers, int niveau);

}  // namespace nakori
