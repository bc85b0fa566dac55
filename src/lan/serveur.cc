#include "lan/serveur.h"

#include <algorithm>
#include <mutex>
#include <thread>

#include <boost/json/parse.hpp>

#include "lan/etat_serveur_wifi.h"
#include "lan/fichier_etat.h"
#include "lan/instantane.h"

namespace nakori::lan {
namespace {

// Au-delà de la borne, une connexion attend brièvement qu'une place se libère, puis est fermée.
constexpr int kAttentePlaceMs = 50;

void boucleAcceptation(EtatServeurWifi& etat, std::unique_ptr<Ecouteur> ecouteur, std::uint64_t generation) {
  while (etat.running.load() && etat.generation.load() == generation) {
    // L'attente sur l'écouteur sert de pause : un arrêt est vu en 30 ms au plus, une requête n'attend pas.
    if (auto flux = ecouteur->accepter(kPauseAcceptationMs)) etat.connexions.confier(std::move(flux), kAttentePlaceMs);
  }
  ecouteur.reset();
}

}  // namespace

boost::json::object demarrerServeurWifi(EtatServeurWifi& etat, std::uint16_t port, std::string_view snapshotJson,
                                        const OptionsServeur& options) {
  boost::system::error_code ec;
  auto instantane = boost::json::parse(snapshotJson, ec);  // hors du verrou
  {
    std::lock_guard verrou(etat.verrou);
    if (!ec) appliquerInstantane(etat, instantane.is_object() ? std::move(instantane.get_object()) : boost::json::object());
    rechargerFichierEtat(etat);
    if (etat.running.load()) return statutServeurWifi(etat);
  }

  const std::uint32_t premier = port == 0 ? kPortParDefaut : port;
  const std::uint32_t fin = std::min<std::uint32_t>(premier + kPortsEssayes, 65535);
  OuvertureEcouteur ouverture;
  ouverture.echec = OuvertureEcouteur::Echec::Ouverture;  // aucun port de la plage (65535)
  for (auto p = premier; p < fin && !ouverture.ecouteur; ++p) {
    ouverture = options.ouvrir(static_cast<std::uint16_t>(p));
    if (ouverture.echec != OuvertureEcouteur::Echec::Ouverture && !ouverture.ecouteur) break;
  }
  if (!ouverture.ecouteur && ouverture.echec == OuvertureEcouteur::Echec::Ouverture) ouverture = options.ouvrir(0);
  switch (ouverture.echec) {
    case OuvertureEcouteur::Echec::Aucun: break;
    case OuvertureEcouteur::Echec::Ouverture:
      throw ErreurDemarrage("Impossible d'ouvrir le port Wi-Fi local : " + ouverture.erreur);
    case OuvertureEcouteur::Echec::Adresse:
      throw ErreurDemarrage("Adresse locale indisponible : " + ouverture.erreur);
    case OuvertureEcouteur::Echec::Configuration:
      throw ErreurDemarrage("Configuration socket impossible : " + ouverture.erreur);
  }
  const auto ip = options.adresse();

  std::lock_guard verrou(etat.verrou);
  etat.ip = ip;
  etat.port = ouverture.ecouteur->port();
  const auto generation = ++etat.generation;
  etat.running = true;
  etat.fils.entrer();
  try {
    std::thread([&etat, e = std::move(ouverture.ecouteur), generation]() mutable {
      boucleAcceptation(etat, std::move(e), generation);
      etat.fils.sortir();
    }).detach();
  } catch (const std::exception& e) {
    etat.running = false;
    etat.fils.sortir();
    throw ErreurDemarrage(std::string("Démarrage du serveur Wi-Fi local impossible : ") + e.what());
  }
  return statutServeurWifi(etat);
}

void arreterServeurWifi(EtatServeurWifi& etat) { etat.running = false; }

}  // namespace nakori::lan
