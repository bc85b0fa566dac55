#pragma once
// Pilotage de la fenêtre par WebDriver (WebKitWebDriver), seulement avec --automation.
#include <webkit2/webkit2.h>

#include <string>

namespace nakori::gtk {

// Permet l'automatisation du contexte : chaque session reçoit le nom et la version du programme
// (« 1.0.1 ») et pilote `vue`, la vue principale créée avec « is-controlled-by-automation ».
void permettreAutomatisation(WebKitWebContext* contexte, WebKitWebView* vue, const std::string& nom,
                             const std::string& version);

}  // namespace nakori::gtk
