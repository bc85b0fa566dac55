#pragma once
// Options de la ligne de commande de l'hôte, indépendantes de la plateforme.
#include <optional>
#include <string>
#include <vector>

#include "systeme/environnement.h"

namespace nakori {

struct OptionsLigne {
  bool headless = false;
  std::optional<std::string> fichierSonde;
  // Impression sans boîte de dialogue vers ce PDF : --impression-fichier, sinon NAKORI_IMPRESSION_FICHIER.
  std::optional<std::string> fichierImpression;
  // Fenêtre pilotable par un client WebDriver : --automation.
  bool automatisation = false;
};

// Une option sans sa valeur (dernier argument) est ignorée, comme toute option inconnue.
OptionsLigne lireOptionsLigne(const std::vector<std::string>& arguments, const Environnement& env);

}  // namespace nakori
