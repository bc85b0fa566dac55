/*
 * Adapts the server state to the ServiceRequetes steps. ServiceEtat hands header checks, early
 * authorization and routing to the free functions, and terminerRequete decides when a routed
 * response may leave. A response tied to a state-file write (non-zero ecriture) is held until the
 * writer thread reports that write, and it can be routed a second time, once. The state is held by
 * reference in the service and in the deferred callbacks, so it must outlive both.
 */
#include "lan/service_requetes.h"

#include <exception>
#include <mutex>

#include "lan/connexion.h"
#include "lan/controle_requete.h"
#include "lan/droits.h"
#include "lan/etat_serveur_wifi.h"
#include "lan/routage.h"
#include "lan/sessions.h"

namespace nakori::lan {
namespace {

// Any std::exception thrown by routing becomes a plain-text 500 response. Exceptions of other
// types still propagate.
ReponseHttp routerSansEchec(EtatServeurWifi& etat, const RequeteHttp& r) {
  try {
    return router(etat, r);
  } catch (const std::exception&) {
    return reponseTexte(500, kTypeTexte, "Internal Server Error");
  }
}

class ServiceEtat : public ServiceRequetes {
 public:
  explicit ServiceEtat(EtatServeurWifi& etat) : etat_(etat) {}

  // The lan:: qualifier selects the free function; unqualified, the name would resolve to this
  // member itself.
  std::optional<ReponseHttp> controlerTete(const RequeteHttp& r) override { return lan::controlerTete(r); }

  // Un petit corps se lit sans attendre : la route vérifie la session avant de l'analyser.
  bool autoriserAvantCorps(const RequeteHttp& r) override {
    // Both conditions are required. The route must allow early checks, and the declared length
    // must exceed kCorpsPetitMax. A smaller body is read first and checked by the route itself.
    return autorisationAvantCorps(r) && r.longueurDeclaree > kCorpsPetitMax;
  }

  std::optional<ReponseHttp> autoriser(const RequeteHttp& r) override { return lan::autoriserAvantCorps(etat_, r); }

  void traiter(RequeteHttp r, std::function<void(ReponseHttp)> fin) override {
    auto reponse = routerSansEchec(etat_, r);
    terminerRequete(etat_, std::move(r), std::move(reponse), std::move(fin));
  }

  // Les pages et fichiers sont publics : un jeton joint n'en fait pas l'envoi d'une session.
  std::string session(const RequeteHttp& r) const override {
    // Only /api/wifi/ paths count toward a session's budget for heavy responses.
    return r.chemin.starts_with("/api/wifi/") ? r.jeton : std::string();
  }

 private:
  EtatServeurWifi& etat_;
};

}  // namespace

// This takes the lock itself, so callers must not already hold it. verifierSession also refreshes
// the session's activity or marks it revoked. The result is nullopt when the request may go on, a
// 401 from refusSession, or a 403 for a role without write rights.
std::optional<ReponseHttp> autoriserAvantCorps(EtatServeurWifi& etat, const RequeteHttp& r) {
  std::lock_guard verrou(etat.verrou);
  auto v = verifierSession(etat, r.jeton);
  if (!v.ok) return refusSession(v);
  if (!droitsDuRole(roleDuCompte(v.compte)).ecrire) return refus(403, kMessageLecteur);
  return std::nullopt;
}

void terminerRequete(EtatServeurWifi& etat, RequeteHttp r, ReponseHttp reponse, std::function<void(ReponseHttp)> fin) {
  // Zero means the response waits on no write, so it is sent at once on the calling thread.
  const auto numero = reponse.ecriture;
  if (numero == 0) return fin(std::move(reponse));
  // recalculee limits recomputation to once. The second routing runs with the flag set, so its
  // nested terminerRequete either sends or waits on its own write, and never reroutes. On this
  // path the write's success flag is ignored.
  if (reponse.recalculer && !r.recalculee) {
    // Sur le fil d'écriture, qui ne tient alors aucun verrou.
    etat.ecrivain.apres(numero, [&etat, r = std::move(r), fin = std::move(fin)](bool) mutable {
      r.recalculee = true;
      auto seconde = routerSansEchec(etat, r);
      terminerRequete(etat, std::move(r), std::move(seconde), std::move(fin));
    });
    return;
  }
  // Otherwise the response waits for write numero, and apresEcriture receives whether that write
  // succeeded.
  etat.ecrivain.apres(numero, [fin = std::move(fin), reponse = std::move(reponse)](bool reussie) mutable {
    fin(apresEcriture(std::move(reponse), reussie));
  });
}

// A new service is built on each call; the temporary shared_ptr lives until the nested call
// returns.
void traiterConnexion(Flux& flux, EtatServeurWifi& etat) { traiterConnexion(flux, *serviceDeLEtat(etat)); }

std::shared_ptr<ServiceRequetes> serviceDeLEtat(EtatServeurWifi& etat) { return std::make_shared<ServiceEtat>(etat); }

}  // namespace nakori::lan
