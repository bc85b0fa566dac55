#pragma once
// Instantané publié par l'interface du principal, tirage des changements en attente et acquittement
// de ceux qu'il a rangés. Appelés sous le verrou de l'état.
#include <cstdint>
#include <set>
#include <string>

#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

namespace nakori::lan {

struct EtatServeurWifi;

// Applique un instantané clé par clé (les changements non encore acquittés sont rejoués par-dessus)
// et augmente la révision de 1.
void appliquerInstantane(EtatServeurWifi& etat, boost::json::object instantane);

// Rejoue un changement en attente sur une carte de tables (création, remplacement ou retrait par `id`).
void rejouerChangement(boost::json::object& tables, const boost::json::value& changement);

// LotMutations : les changements en attente gardés sur le disque, du plus ancien au plus récent, sans
// les retirer ; les comptes et invitations changés par le serveur.
boost::json::object tirerMutations(EtatServeurWifi& etat);

struct Acquittement {
  std::size_t restants = 0;   // changements encore en attente
  std::uint64_t ecriture = 0;  // écriture du fichier d'état à attendre (0 : rien n'a changé)
};

// Retire de la liste en attente les changements rangés par le principal ; un identifiant inconnu est
// sans effet.
Acquittement acquitterMutations(EtatServeurWifi& etat, const std::set<std::string>& opUuids);

}  // namespace nakori::lan
