#pragma once
// Pont page → hôte : un gestionnaire de messages avec réponse et un script utilisateur qui publie
// `window.nakoriHote.invoke(commande, args)` (promesse : valeur JSON, ou rejet avec le texte d'erreur).
// Les commandes tournent hors du fil de l'interface ; la réponse repart sur ce fil.
#include <webkit2/webkit2.h>

#include "commandes/table_commandes.h"

namespace nakori::gtk {

struct OptionsPont {
  bool mesurerDemarrage = false;  // écrit l'heure du premier message sur la sortie d'erreur
};

// `table` doit vivre jusqu'à la fin du processus.
void installerPont(WebKitUserContentManager* gestionnaire, const TableCommandes& table, OptionsPont options);

}  // namespace nakori::gtk
