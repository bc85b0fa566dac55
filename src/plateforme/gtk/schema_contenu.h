#pragma once
// Schéma nakori://localhost/ : sert la table du contenu embarqué au web view.
#include <webkit2/webkit2.h>

#include "contenu/contenu_embarque.h"

namespace nakori::gtk {

inline constexpr const char* kSchema = "nakori";
inline constexpr const char* kOrigine = "nakori://localhost";

// Enregistre le schéma (sûr, CORS permis) sur le contexte. `contenu` doit vivre autant que le contexte.
void enregistrerSchemaContenu(WebKitWebContext* contexte, const ContenuEmbarque& contenu);

}  // namespace nakori::gtk
