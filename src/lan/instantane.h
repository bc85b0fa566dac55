#pragma once
// Instantané publié par l'interface du principal, et tirage des changements en attente.
// Appelés sous le verrou de l'état.
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

namespace nakori::lan {

struct EtatServeurWifi;

// Applique un instantané clé par clé (les changements non encore tirés sont rejoués par-dessus) et
// augmente la révision de 1.
void appliquerInstantane(EtatServeurWifi& etat, boost::json::object instantane);

// Rejoue un changement en attente sur une carte de tables (création, remplacement ou retrait par `id`).
void rejouerChangement(boost::json::object& tables, const boost::json::value& changement);

// LotMutations : vide la liste en attente, rend les comptes et invitations changés par le serveur.
boost::json::object tirerMutations(EtatServeurWifi& etat);

}  // namespace nakori::lan
