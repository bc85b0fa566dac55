#pragma once
// Configuration de l'hôte, fixée à la construction.
#include <string_view>

// Vient de interface/hote/fabricant.ts par CMakeLists.txt : jamais d'adresse écrite ici.
#ifndef NAKORI_SITE_FABRICANT
#error "NAKORI_SITE_FABRICANT est défini par la construction (CMakeLists.txt)"
#endif

namespace nakori::configuration {

inline constexpr std::string_view kNomProduit = "NAKORI Velorane";
inline constexpr std::string_view kDescription = "NAKORI Velorane — Application hors ligne Windows";
inline constexpr std::string_view kIdentifiant = "com.nakori.velorane";
inline constexpr std::string_view kVersion = "1.0.1";
inline constexpr std::string_view kEtiquetteFenetre = "main";
inline constexpr std::string_view kPageDemarrage = "index.html";
inline constexpr int kLargeurInitiale = 1200, kHauteurInitiale = 800;
inline constexpr int kLargeurMinimale = 360, kHauteurMinimale = 560;

// Liens externes permis : préfixes comparés exactement.
inline constexpr std::string_view kPrefixeWhatsApp = "https://wa.me/";
inline constexpr std::string_view kPrefixeSiteFabricant = NAKORI_SITE_FABRICANT;

inline constexpr std::string_view kMessageErreurFatale = "Erreur au démarrage de l'application NAKORI";

}  // namespace nakori::configuration
