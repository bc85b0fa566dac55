#include "lan/etat_serveur_wifi.h"


#include "lan/annulation.h"
#include "lan/fichier_etat.h"
#include "lan/sessions.h"

namespace nakori::lan {

EtatServeurWifi::EtatServeurWifi(Environnement e, Horloge h)
    : env(std::move(e)),
      horloge(std::move(h)),
      ecrivain(verrou, [this] { return preparerEcriture(*this); }, [this] { annulerNonDurables(*this); }) {}

EtatServeurWifi::~EtatServeurWifi() {
  running = false;
  // Les écouteurs d'abord : leurs réponses en attente d'écriture sont encore rappelées par l'écrivain.
  std::vector<std::unique_ptr<Ecouteur>> restants;
  {
    std::lock_guard v(verrou);
    restants.swap(ecouteurs);
  }
  restants.clear();
}

void EtatServeurWifi::fixerContenu(std::shared_ptr<const ContenuEmbarque> c) {
  std::lock_guard v(verrou);
  contenu = std::move(c);
  pageMarquee.reset();
}

boost::json::object statutServeurWifi(const EtatServeurWifi& etat) {
  const bool actif = etat.running.load();
  return boost::json::object{
      {"actif", actif},
      {"ip", etat.ip},
      {"port", etat.port},
      {"url_base", actif ? "http://" + etat.ip + ":" + std::to_string(etat.port) : std::string()},
      {"sessions", sessionsActives(etat.sessions, etat.maintenant())},
      {"revision", etat.revision},
      // Codes d'invitation inconnus essayés dans la dernière minute : une rafale se voit sur l'écran Équipe.
      {"codes_refuses_minute", etat.freins.invitationTotal.nombre(etat.maintenant())},
  };
}

}  // namespace nakori::lan
