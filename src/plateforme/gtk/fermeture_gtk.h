#pragma once
// Fermeture de la fenêtre demandée à la page : une saisie non enregistrée (beforeunload) fait poser
// la question en français ; « Rester » garde la fenêtre ouverte.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

namespace nakori::gtk {

void installerFermeture(GtkWidget* fenetre, WebKitWebView* vue);

}  // namespace nakori::gtk
