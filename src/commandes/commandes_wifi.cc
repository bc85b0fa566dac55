#include "commandes/commandes_wifi.h"

#include <mutex>

#include <boost/json/monotonic_resource.hpp>
#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include "lan/etat_serveur_wifi.h"
#include "lan/fichier_etat.h"
#include "lan/instantane.h"
#include "lan/serveur.h"
#include "lan/sessions.h"

namespace nakori {
namespace {

namespace json = boost::json;

// Les documents JSON sont rendus sous forme de texte JSON.
Resultat texteJson(const json::object& o) { return Resultat::succes(json::string(json::serialize(o))); }

}  // namespace

void enregistrerCommandesWifi(TableCommandes& table, lan::EtatServeurWifi& etat) {
  table.enregistrer("demarrer_serveur_wifi", [&etat](const Arguments& a) {
    const auto port = a.entierU16("port");
    const auto instantane = a.texte("snapshotJson");
    try {
      return texteJson(lan::demarrerServeurWifi(etat, port, instantane));
    } catch (const lan::ErreurDemarrage& e) {
      return Resultat::echec(e.what());
    }
  });

  table.enregistrer("arreter_serveur_wifi", [&etat](const Arguments&) {
    lan::arreterServeurWifi(etat);
    return Resultat::succes();
  });

  table.enregistrer("etat_serveur_wifi", [&etat](const Arguments&) {
    std::lock_guard verrou(etat.verrou);
    return texteJson(lan::statutServeurWifi(etat));
  });

  table.enregistrer("maj_snapshot_wifi", [&etat](const Arguments& a) {
    const auto texte = a.texte("snapshotJson");
    boost::system::error_code ec;
    // une ressource monotone par instantané : analyse sans allocation fine ; l'état la garde
    // vivante tant qu'il garde ces tables (un instantané suivant la remplace en entier)
    auto instantane = json::parse(texte, ec, json::make_shared_resource<json::monotonic_resource>());  // hors du verrou
    if (ec) return Resultat::echec("Snapshot JSON invalide : " + ec.message());
    std::lock_guard verrou(etat.verrou);
    lan::appliquerInstantane(etat, instantane.is_object() ? std::move(instantane.get_object()) : json::object());
    return texteJson(json::object{{"ok", true}, {"revision", etat.revision}});
  });

  table.enregistrer("tirer_mutations_wifi", [&etat](const Arguments&) {
    std::lock_guard verrou(etat.verrou);
    return texteJson(lan::tirerMutations(etat));
  });

  table.enregistrer("acquitter_mutations_wifi", [&etat](const Arguments& a) {
    const auto ops = a.textes("opUuids");
    lan::Acquittement acquittement;
    {
      std::lock_guard verrou(etat.verrou);
      acquittement = lan::acquitterMutations(etat, {ops.begin(), ops.end()});
    }
    // Un échec d'écriture ne fait que les rendre de nouveau après un redémarrage, ce que le principal tolère.
    if (acquittement.ecriture) etat.ecrivain.attendre(acquittement.ecriture);
    return texteJson(json::object{{"ok", true}, {"restants", acquittement.restants}});
  });

  table.enregistrer("revoquer_session_wifi", [&etat](const Arguments& a) {
    const auto jeton = a.texte("token");
    std::uint64_t ecriture;
    {
      std::lock_guard verrou(etat.verrou);
      lan::revoquerJeton(etat, jeton, true);  // le jeton, ou l'empreinte montrée pour une session relue
      ecriture = lan::demanderEcriture(etat);
    }
    etat.ecrivain.attendre(ecriture);
    return Resultat::succes();
  });
}

}  // namespace nakori
