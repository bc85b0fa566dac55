#include "commandes/commandes_wifi.h"

#include <boost/json/serialize.hpp>

namespace nakori {
namespace {

constexpr const char* kIndisponible = "Serveur Wi-Fi local indisponible dans cette version.";

}  // namespace

// Tant que le serveur local n'est pas livré : état par défaut, refus honnête pour le reste.
void enregistrerCommandesWifi(TableCommandes& table) {
  table.enregistrer("etat_serveur_wifi", [](const Arguments&) {
    boost::json::object statut{{"actif", false}, {"ip", "127.0.0.1"}, {"port", 47820},
                               {"url_base", ""},  {"sessions", boost::json::array()}, {"revision", 0}};
    return Resultat::succes(boost::json::string(boost::json::serialize(statut)));
  });
  for (const char* nom : {"demarrer_serveur_wifi", "arreter_serveur_wifi", "maj_snapshot_wifi",
                          "tirer_mutations_wifi", "revoquer_session_wifi"})
    table.enregistrer(nom, [](const Arguments&) { return Resultat::echec(kIndisponible); });
}

}  // namespace nakori
