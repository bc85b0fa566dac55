#pragma once
// Écriture d'un fichier produit par l'interface dans le dossier de l'application.
#include <filesystem>
#include <string>
#include <string_view>

#include "commandes/resultat.h"

namespace nakori {

inline constexpr std::string_view kDossierParDefaut = "NAKORI";
inline constexpr std::string_view kFichierParDefaut = "document-nakori.pdf";

// Décode le base64, crée base/dossier (noms assainis) et écrit le fichier en entier.
// Succès : le chemin complet (texte). Rien n'est créé si le base64 est invalide.
Resultat enregistrerFichierLocal(const std::filesystem::path& base, std::string_view dossierApp,
                                 std::string_view nomFichier, std::string_view contenuBase64);

}  // namespace nakori
