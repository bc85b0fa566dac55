#pragma once
// Un changement envoyé par un appareil secondaire, appliqué à la copie du serveur : fiche créée ou
// remplacée, ou supprimée avec sa marque. Le changement accepté attend sa réponse jusqu'à ce que le
// fichier d'état le garde, et se défait si l'écriture échoue. Appelés sous le verrou de l'état.
#include <string>

#include <boost/json/value.hpp>

#include "lan/reponse_http.h"

namespace nakori::lan {

struct EtatServeurWifi;

struct Changement {
  std::string table, op, acteur;
  bool verifier = true;  // faux quand l'envoi force l'écriture
};

ReponseHttp appliquerUpsert(EtatServeurWifi& etat, const boost::json::value& corps, const Changement& c);
ReponseHttp appliquerSuppression(EtatServeurWifi& etat, const boost::json::value& corps, const Changement& c);

}  // namespace nakori::lan
