#pragma once
// Écriture d'un fichier produit par l'interface dans le dossier de l'application.
#include <filesystem>
#include <string>
#include <string_view>

#include "commandes/resultat.h"

namespace nakori {

inline constexpr std::string_view kDossierParDefaut = "NAKORI";
inline constexpr std::string_view kFichierParDefaut = "document-nakori.pdf";

// Refuse un type que le produit n'écrit pas (types_fichiers.h), décode le base64, crée base/dossier
// (noms assainis) et remplace le fichier en entier, ou pas du tout. Succès : le chemin complet
// (texte). Rien n'est créé si le type est refusé ou le base64 invalide.
Resultat enregistrerFichierLocal(const std::filesystem::path& base, std::string_view dossierApp,
                                 std::string_view nomFichier, std::string_view contenuBase64);

}  // namespace nakori
