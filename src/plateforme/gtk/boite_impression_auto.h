#pragma once
// Essais sans personne devant l'écran : NAKORI_IMPRESSION_BOITE répond à la vraie boîte d'impression.
// « imprimer:CHEMIN.pdf » choisit l'imprimante « Print to File » vers ce PDF puis clique Imprimer ;
// « annuler » referme la boîte. Sans la variable, la boîte attend la personne.
#include <gtk/gtk.h>
#include <gtk/gtkunixprint.h>

#include <optional>
#include <string>

namespace nakori::gtk {

struct ReponseBoiteAuto {
  bool imprimer = false;
  std::string fichier;  // PDF visé quand imprimer
};

std::optional<ReponseBoiteAuto> reponseBoiteAuto();

// Préréglage de la boîte pour la réponse automatique (imprimante fichier, chemin, format PDF).
void preregler(const ReponseBoiteAuto& reponse, GtkPrintSettings* reglages);

// Répond dès que l'imprimante visée est choisie dans la boîte (les imprimantes arrivent peu à peu).
void repondreAutomatiquement(GtkPrintUnixDialog* boite, const ReponseBoiteAuto& reponse);

}  // namespace nakori::gtk
