// Automatisation : le pilote démarre une session, qui demande une vue ; on lui rend la vue principale.
#include "plateforme/gtk/automatisation_gtk.h"

#include <cstdio>

namespace nakori::gtk {
namespace {

struct Automatisation {
  WebKitWebView* vue = nullptr;
  std::string nom;
  guint64 majeure = 0, mineure = 0, corrective = 0;
};

WebKitWebView* vuePourSession(WebKitAutomationSession*, gpointer donnees) {
  return static_cast<Automatisation*>(donnees)->vue;
}

void sessionDemarree(WebKitWebContext*, WebKitAutomationSession* session, gpointer donnees) {
  auto* a = static_cast<Automatisation*>(donnees);
  WebKitApplicationInfo* info = webkit_application_info_new();
  webkit_application_info_set_name(info, a->nom.c_str());
  webkit_application_info_set_version(info, a->majeure, a->mineure, a->corrective);
  webkit_automation_session_set_application_info(session, info);
  webkit_application_info_unref(info);
  g_signal_connect(session, "create-web-view", G_CALLBACK(vuePourSession), a);
}

// Fermeture demandée par le pilote (fin de session, fenêtre fermée) : la fenêtre se ferme et le programme sort.
void fermer(WebKitWebView* vue, gpointer) { gtk_widget_destroy(gtk_widget_get_toplevel(GTK_WIDGET(vue))); }

}  // namespace

void permettreAutomatisation(WebKitWebContext* contexte, WebKitWebView* vue, const std::string& nom,
                             const std::string& version) {
  // Vit autant que la fenêtre, donc que le processus.
  auto* a = new Automatisation{vue, nom};
  unsigned long x = 0, y = 0, z = 0;
  std::sscanf(version.c_str(), "%lu.%lu.%lu", &x, &y, &z);
  a->majeure = x, a->mineure = y, a->corrective = z;
  webkit_web_context_set_automation_allowed(contexte, TRUE);
  g_signal_connect(contexte, "automation-started", G_CALLBACK(sessionDemarree), a);
  g_signal_connect(vue, "close", G_CALLBACK(fermer), nullptr);
}

}  // namespace nakori::gtk
