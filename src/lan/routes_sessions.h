#pragma once
// Routes d'accueil et de session : info, sel, rejoindre, connexion, déconnexion. Appelées sous le verrou.
#include <boost/json/value.hpp>

#include "lan/reponse_http.h"
#include "lan/requete_http.h"

namespace nakori::lan {

struct EtatServeurWifi;

ReponseHttp routeInfo(const EtatServeurWifi& etat);
ReponseHttp routeSalt(EtatServeurWifi& etat, const RequeteHttp& requete);
ReponseHttp routeRejoindre(EtatServeurWifi& etat, const RequeteHttp& requete, const boost::json::value& corps);
ReponseHttp routeLogin(EtatServeurWifi& etat, const RequeteHttp& requete, const boost::json::value& corps);
ReponseHttp routeLogout(EtatServeurWifi& etat, const RequeteHttp& requete);

// Valeur du premier paramètre `nom` d'une requête, décodée ("+" → espace) ; vide sans lui.
std::string parametreRequete(std::string_view requete, std::string_view nom);

}  // namespace nakori::lan
