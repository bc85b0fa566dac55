#pragma once
// Routes des données : lecture de l'instantané et envoi d'un changement. Appelées sous le verrou.
#include <boost/json/value.hpp>

#include "lan/reponse_http.h"
#include "lan/requete_http.h"

namespace nakori::lan {

struct EtatServeurWifi;

ReponseHttp routeSnapshot(EtatServeurWifi& etat, const RequeteHttp& requete);
ReponseHttp routeMutate(EtatServeurWifi& etat, const RequeteHttp& requete, const boost::json::value& corps);

}  // namespace nakori::lan
