#pragma once
// Commandes `enregistrer_fichier_local` et `ouvrir_url_externe`.
#include <functional>
#include <string>

#include "commandes/table_commandes.h"
#include "systeme/environnement.h"

namespace nakori {

// Lance le programme par défaut sur une cible ; renvoie un texte d'erreur ou vide.
using Ouvreur = std::function<std::string(const std::string&)>;

void enregistrerCommandesFichiers(TableCommandes& table, Environnement env, Ouvreur ouvrir);

}  // namespace nakori
