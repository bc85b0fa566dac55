#pragma once
// Commandes du serveur Wi-Fi local : démarrage, arrêt, état, instantané, tirage, acquittement, révocation.
#include "commandes/table_commandes.h"

namespace nakori {

namespace lan {
struct EtatServeurWifi;
}

// L'état doit vivre plus longtemps que la table.
void enregistrerCommandesWifi(TableCommandes& table, lan::EtatServeurWifi& etat);

}  // namespace nakori
