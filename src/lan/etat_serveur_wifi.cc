#include "lan/etat_serveur_wifi.h"


#include "lan/connexion.h"
#include "lan/sessions.h"

namespace nakori::lan {

void SuiviFils::entrer() {
  std::lock_guard v(m_);
  ++fils_;
}

void SuiviFils::sortir() {
  std::lock_guard v(m_);
  --fils_;
  cv_.notify_all();
}

void SuiviFils::attendreTous() {
  std::unique_lock v(m_);
  cv_.wait(v, [&] { return fils_ == 0; });
}

EtatServeurWifi::EtatServeurWifi(Environnement e, Horloge h)
    : env(std::move(e)), horloge(std::move(h)), connexions(kConnexionsMax, [this](Flux& f) { traiterConnexion(f, *this); }) {}

EtatServeurWifi::~EtatServeurWifi() {
  running = false;
  ++generation;
  fils.attendreTous();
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
  };
}

}  // namespace nakori::lan
