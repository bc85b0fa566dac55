/*
 * Serves one request on a blocking stream: header read and checked, early authorisation where
 * allowed, then the body. The thread then waits on a local condition variable for the service's
 * callback before writing the response.
 */
#include "lan/connexion.h"

#include <condition_variable>
#include <mutex>

namespace nakori::lan {

void traiterConnexion(Flux& flux, ServiceRequetes& service) {
  AnalyseurRequete analyseur;
  if (!lireTete(flux, analyseur)) return;  // fermée sans réponse
  auto& requete = analyseur.requete();
  if (auto refus = service.controlerTete(requete)) return ecrireReponse(flux, *refus);
  if (service.autoriserAvantCorps(requete))
    if (auto refus = service.autoriser(requete)) return ecrireReponse(flux, *refus);
  lireCorps(flux, analyseur);

  std::mutex m;
  std::condition_variable cv;
  std::optional<ReponseHttp> reponse;
  service.traiter(std::move(requete), [&](ReponseHttp r) {
    std::lock_guard v(m);
    reponse = std::move(r);
    cv.notify_one();
  });
  std::unique_lock v(m);
  // The callback may fire on another thread. Waiting here keeps m, cv and reponse alive until it
  // has run.
  cv.wait(v, [&] { return reponse.has_value(); });
  ecrireReponse(flux, *reponse);
}

}  // namespace nakori::lan
