#include "lan/connexion.h"

#include <exception>

#include "lan/requete_http.h"
#include "lan/reponse_http.h"
#include "lan/routage.h"

namespace nakori::lan {

void traiterConnexion(Flux& flux, EtatServeurWifi& etat) {
  auto requete = lireRequete(flux);
  if (!requete) return;  // fermée sans réponse
  ReponseHttp reponse;
  try {
    reponse = router(etat, *requete);
  } catch (const std::exception&) {
    reponse = reponseTexte(500, kTypeTexte, "Internal Server Error");
  }
  ecrireReponse(flux, reponse);
}

}  // namespace nakori::lan
