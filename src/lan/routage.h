#pragma once
// Table des routes du serveur local : chemin exact d'abord, méthode ensuite, puis les pages.
#include "lan/reponse_http.h"
#include "lan/requete_http.h"

namespace nakori::lan {

struct EtatServeurWifi;

// Prend le verrou de l'état le temps de la route.
ReponseHttp router(EtatServeurWifi& etat, const RequeteHttp& requete);

}  // namespace nakori::lan
