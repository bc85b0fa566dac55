#pragma once
// Commande `projeter_retraite` : projection, courbe et Monte Carlo en une réponse JSON.
// Arguments : capitalCible, capitalActuel, epargneMensuelle, rendementAnnuel, inflationAnnuelle,
// volatiliteAnnuelle, dureeRetraiteAnnees ; mois, ou dateReference et dateCible (JJ/MM/AAAA) ;
// facultatifs : revenusPassifsMensuels, budgetMensuel (0), chemins (10 000), graine (1).
#include "commandes/table_commandes.h"

namespace nakori {

void enregistrerCommandeProjection(TableCommandes& table);

}  // namespace nakori
