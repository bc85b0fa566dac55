/*
 * Sends the window's close button through the page. A click asks the web view to close, which runs
 * beforeunload, and a beforeunload confirmation becomes a French modal dialog. The view's close
 * signal then destroys the window. One Fermeture, shared by the three handlers, holds the time the
 * pending request began and is freed when the window is finalized.
 */
#include "plateforme/gtk/fermeture_gtk.h"

namespace nakori::gtk {
namespace {

struct Fermeture {
  GtkWidget* fenetre;
  WebKitWebView* vue;
  gint64 demandeeA = 0;  // µs monotones ; 0 : aucune demande en cours
};

// Page bloquée : un second clic sur la croix, 5 s après le premier sans réponse, ferme quand même.
constexpr gint64 kPatience = 5 * G_USEC_PER_SEC;

// GTK destroys the window only when this returns FALSE. That happens when a request is pending and
// older than five seconds: first click at 0 s, second at 6 s.
gboolean demander(GtkWidget*, GdkEvent*, gpointer donnees) {
  auto* f = static_cast<Fermeture*>(donnees);
  const gint64 maintenant = g_get_monotonic_time();
  if (f->demandeeA != 0 && maintenant - f->demandeeA > kPatience) return FALSE;
  if (f->demandeeA == 0) f->demandeeA = maintenant;
  webkit_web_view_try_close(f->vue);  // beforeunload, puis « close » si la page consent
  return TRUE;
}

void fermer(WebKitWebView*, gpointer donnees) { gtk_widget_destroy(static_cast<Fermeture*>(donnees)->fenetre); }

gboolean dialogue(WebKitWebView*, WebKitScriptDialog* d, gpointer donnees) {
  if (webkit_script_dialog_get_dialog_type(d) != WEBKIT_SCRIPT_DIALOG_BEFORE_UNLOAD_CONFIRM) return FALSE;
  auto* f = static_cast<Fermeture*>(donnees);
  GtkWidget* boite = gtk_message_dialog_new(GTK_WINDOW(f->fenetre), GTK_DIALOG_MODAL, GTK_MESSAGE_WARNING,
                                            GTK_BUTTONS_NONE, "Des modifications ne sont pas enregistrées.");
  gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(boite),
                                           "Restez pour les enregistrer, ou quittez : elles seront perdues.");
  gtk_dialog_add_buttons(GTK_DIALOG(boite), "_Rester", GTK_RESPONSE_CANCEL, "_Quitter sans enregistrer",
                         GTK_RESPONSE_ACCEPT, nullptr);
  gtk_dialog_set_default_response(GTK_DIALOG(boite), GTK_RESPONSE_CANCEL);
  gtk_window_set_title(GTK_WINDOW(boite), "Modifications non enregistrées");
  const bool quitter = gtk_dialog_run(GTK_DIALOG(boite)) == GTK_RESPONSE_ACCEPT;
  gtk_widget_destroy(boite);
  webkit_script_dialog_confirm_set_confirmed(d, quitter);
  // Choosing Rester clears the pending request, so the next click starts a fresh five-second wait
  // instead of forcing the close.
  if (!quitter) f->demandeeA = 0;
  return TRUE;
}

}  // namespace

void installerFermeture(GtkWidget* fenetre, WebKitWebView* vue) {
  auto* f = new Fermeture{fenetre, vue};
  g_signal_connect(fenetre, "delete-event", G_CALLBACK(demander), f);
  g_signal_connect(vue, "close", G_CALLBACK(fermer), f);
  g_signal_connect(vue, "script-dialog", G_CALLBACK(dialogue), f);
  g_object_weak_ref(G_OBJECT(fenetre), [](gpointer p, GObject*) { delete static_cast<Fermeture*>(p); }, f);
}

}  // namespace nakori::gtk
