/*
 * Starts and stops the local Wi-Fi server on a shared EtatServeurWifi, guarded by etat.verrou.
 * Starting parses the snapshot outside the lock, then, under the lock, applies it and reloads the
 * state file. If the server is already running, it returns the status without opening anything.
 * Otherwise it scans a range of ports, falls back to a system-chosen port, and serves and records
 * the listener under the lock. Stopping clears the running flag and stops only the most recent
 * listener; finished listeners are pruned on the next start.
 */
#include "lan/serveur.h"

#include <algorithm>
#include <mutex>

#include <boost/json/parse.hpp>

#include "lan/etat_serveur_wifi.h"
#include "lan/fichier_etat.h"
#include "lan/instantane.h"
#include "lan/service_requetes.h"

namespace nakori::lan {

boost::json::object demarrerServeurWifi(EtatServeurWifi& etat, std::uint16_t port, std::string_view snapshotJson,
                                        const OptionsServeur& options) {
  boost::system::error_code ec;
  auto instantane = boost::json::parse(snapshotJson, ec);  // hors du verrou
  {
    std::lock_guard verrou(etat.verrou);
    // Invalid JSON skips the snapshot entirely, while valid JSON that is not an object applies an
    // empty object; the state file is reloaded in both cases.
    if (!ec) appliquerInstantane(etat, instantane.is_object() ? std::move(instantane.get_object()) : boost::json::object());
    rechargerFichierEtat(etat);
    if (etat.running.load()) return statutServeurWifi(etat);
  }

  const std::uint32_t premier = port == 0 ? kPortParDefaut : port;
  // The range is half-open and clamped: port 47820 tries 47820 through 47829, and port 65530 tries
  // 65530 through 65534. Port 65535 gives an empty range, so the loop never runs.
  const std::uint32_t fin = std::min<std::uint32_t>(premier + kPortsEssayes, 65535);
  OuvertureEcouteur ouverture;
  // Preset so an empty range falls through to the port 0 fallback below.
  ouverture.echec = OuvertureEcouteur::Echec::Ouverture;  // aucun port de la plage (65535)
  for (auto p = premier; p < fin && !ouverture.ecouteur; ++p) {
    ouverture = options.ouvrir(static_cast<std::uint16_t>(p));
    // Only an Ouverture failure moves on to the next port; an Adresse or Configuration failure
    // stops the scan and is thrown below.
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
  // The port is taken from the listener, so the status shows the port really bound, including one
  // picked by the system.
  etat.port = ouverture.ecouteur->port();
  try {
    // If serving fails, the error is rethrown, running stays false and the listener is not added
    // to etat.ecouteurs.
    ouverture.ecouteur->servir(serviceDeLEtat(etat));
  } catch (const std::exception& e) {
    throw ErreurDemarrage(std::string("Démarrage du serveur Wi-Fi local impossible : ") + e.what());
  }
  // Les écouteurs arrêtés qui ont fini leurs dernières requêtes sont oubliés.
  std::erase_if(etat.ecouteurs, [](const auto& e) { return e->termine(); });
  etat.ecouteurs.push_back(std::move(ouverture.ecouteur));
  etat.running = true;
  return statutServeurWifi(etat);
}

void arreterServeurWifi(EtatServeurWifi& etat) {
  std::lock_guard verrou(etat.verrou);
  etat.running = false;
  if (!etat.ecouteurs.empty()) etat.ecouteurs.back()->arreter();
}

}  // namespace nakori::lan
