#pragma once
// Commandes du serveur Wi-Fi local.
#include "commandes/table_commandes.h"

namespace nakori {

void enregistrerCommandesWifi(TableCommandes& table);

}  // namespace nakori
