#pragma once
// Ligne de commande du navigateur (Edge ou Chrome) en mode application : profil dédié, nom fixe de
// l'origine joint au port du jour, rien du premier lancement. Fonctions pures.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace nakori::navigateur {

struct LancementNavigateur {
  std::filesystem::path profil;
  std::uint16_t port = 0;
  std::string jeton;  // jeton de départ, dans la première adresse seulement
  int largeur = 0, hauteur = 0;
};

// Première adresse : http://velorane.localhost/__nakori/entree?jeton=…
std::string adresseEntree(std::string_view jeton);

// Arguments, sans le programme.
std::vector<std::string> argumentsNavigateur(const LancementNavigateur& l);

// Ligne de commande Windows qui redonne exactement ces arguments (règles de CommandLineToArgvW).
std::string ligneCommandeWindows(const std::vector<std::string>& arguments);

}  // namespace nakori::navigateur
