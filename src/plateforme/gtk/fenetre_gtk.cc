// Fenêtre GTK 3 + WebKitGTK 4.1.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdio>
#include <stdexcept>
#include <string>

#include <boost/json/object.hpp>

#include "plateforme/fenetre.h"
#include "plateforme/gtk/automatisation_gtk.h"
#include "plateforme/gtk/fermeture_gtk.h"
#include "plateforme/gtk/impression_gtk.h"
#include "plateforme/gtk/journal_bases_web.h"
#include "plateforme/gtk/pont_commandes.h"
#include "plateforme/gtk/schema_contenu.h"

namespace nakori {
namespace {

struct Fenetre {
  GtkWidget* fenetre = nullptr;
  WebKitWebView* vue = nullptr;
  const TableCommandes* commandes = nullptr;
  std::optional<std::string> scriptSonde;
  bool sondeLancee = false;
  std::shared_ptr<gtk::EtatImpression> impression;
  int codeSortie = 0;
};

bool estInterne(const std::string& uri) {
  return uri.rfind(std::string(gtk::kOrigine) + "/", 0) == 0 || uri.rfind("about:", 0) == 0 ||
         uri.rfind("blob:", 0) == 0 || uri.rfind("data:", 0) == 0;
}

// Un lien permis part vers le programme par défaut ; tout autre est refusé par la commande.
void ouvrirDehors(Fenetre* f, const std::string& uri) {
  f->commandes->executer("ouvrir_url_externe", boost::json::object{{"url", uri}});
}

gboolean decider(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer donnees) {
  if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION)
    return FALSE;
  auto* action = webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const char* brut = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  const std::string uri = brut ? brut : "";
  if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && estInterne(uri)) {
    webkit_policy_decision_use(decision);
    return TRUE;
  }
  ouvrirDehors(static_cast<Fenetre*>(donnees), uri);
  webkit_policy_decision_ignore(decision);
  return TRUE;
}

// Rien ne s'enregistre par le téléchargement du moteur : la page écrit ses fichiers par la commande de
// l'hôte, qui contrôle le type et le dossier. Un lien « download » est abandonné, quel qu'il soit.
void telechargement(WebKitWebContext*, WebKitDownload* download, gpointer) { webkit_download_cancel(download); }

// window.open : jamais de seconde fenêtre.
GtkWidget* creer(WebKitWebView*, WebKitNavigationAction* action, gpointer donnees) {
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  if (uri) ouvrirDehors(static_cast<Fenetre*>(donnees), uri);
  return nullptr;
}

// La visibilité de la page suit la réduction et la restauration de la fenêtre.
gboolean changerEtat(GtkWidget*, GdkEventWindowState* evenement, gpointer donnees) {
  auto* f = static_cast<Fenetre*>(donnees);
  if (evenement->changed_mask & GDK_WINDOW_STATE_ICONIFIED) {
    if (evenement->new_window_state & GDK_WINDOW_STATE_ICONIFIED) gtk_widget_hide(GTK_WIDGET(f->vue));
    else gtk_widget_show(GTK_WIDGET(f->vue));
  }
  return FALSE;
}

void finSonde(GObject* source, GAsyncResult* resultat, gpointer donnees) {
  auto* f = static_cast<Fenetre*>(donnees);
  GError* erreur = nullptr;
  JSCValue* valeur = webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(source), resultat, &erreur);
  if (!valeur) {
    std::printf("SONDE-ERREUR %s\n", erreur ? erreur->message : "inconnue");
    if (erreur) g_error_free(erreur);
    f->codeSortie = 1;
  } else {
    char* json = jsc_value_to_json(valeur, 0);
    std::printf("SONDE %s\n", json ? json : "null");
    g_free(json);
    g_object_unref(valeur);
  }
  std::fflush(stdout);
  // Une impression vers fichier en cours finit avant la fermeture.
  if (f->impression->enCours > 0) f->impression->aLaFin = [f] { gtk_widget_destroy(f->fenetre); };
  else gtk_widget_destroy(f->fenetre);
}

void chargement(WebKitWebView* vue, WebKitLoadEvent evenement, gpointer donnees) {
  auto* f = static_cast<Fenetre*>(donnees);
  if (evenement != WEBKIT_LOAD_FINISHED || !f->scriptSonde || f->sondeLancee) return;
  f->sondeLancee = true;
  webkit_web_view_call_async_javascript_function(vue, f->scriptSonde->c_str(), -1, nullptr, nullptr, nullptr, nullptr,
                                                 finSonde, f);
}

// Processus web : au-delà du tiers de cette limite (mémoire privée) WebKit libère ses caches, au-delà
// de la moitié il ramasse aussi les objets JavaScript morts (relevé toutes les 30 s). Sans elle la
// limite est la mémoire de la machine, et les listes relues s'accumulent jusqu'à plusieurs centaines
// de Mio. Une liste de 5 000 fiches ouverte en demande environ 50 Mo.
constexpr unsigned kLimiteMemoireWebMo = 300;

WebKitWebContext* creerContexte(WebKitWebsiteDataManager* stockage) {
  WebKitMemoryPressureSettings* memoire = webkit_memory_pressure_settings_new();
  webkit_memory_pressure_settings_set_memory_limit(memoire, kLimiteMemoireWebMo);
  auto* contexte = WEBKIT_WEB_CONTEXT(g_object_new(WEBKIT_TYPE_WEB_CONTEXT, "website-data-manager", stockage,
                                                   "memory-pressure-settings", memoire, nullptr));
  webkit_memory_pressure_settings_free(memoire);
  return contexte;
}

WebKitHardwareAccelerationPolicy politique(const std::string& nom) {
  if (nom == "toujours") return WEBKIT_HARDWARE_ACCELERATION_POLICY_ALWAYS;
  if (nom == "demande") return WEBKIT_HARDWARE_ACCELERATION_POLICY_ON_DEMAND;
  return WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER;
}

}  // namespace

int lancerFenetre(const ParametresFenetre& p, const ServicesFenetre& services) {
  if (!gtk_init_check(nullptr, nullptr)) throw std::runtime_error("affichage indisponible (GTK)");

  const auto donnees = p.dossierDonneesWeb.string();
  const auto cache = (p.dossierDonneesWeb / "cache").string();
  WebKitWebsiteDataManager* stockage = webkit_website_data_manager_new(
      "base-data-directory", donnees.c_str(), "base-cache-directory", cache.c_str(), nullptr);
  WebKitWebContext* contexte = creerContexte(stockage);
  g_object_unref(stockage);
  gtk::enregistrerSchemaContenu(contexte, services.contexte->contenu);
  g_signal_connect(contexte, "download-started", G_CALLBACK(telechargement), nullptr);

  WebKitUserContentManager* contenuUtilisateur = webkit_user_content_manager_new();
  gtk::installerPont(contenuUtilisateur, *services.commandes, {p.mesurerDemarrage});

  auto* f = new Fenetre{};
  f->commandes = services.commandes;
  f->scriptSonde = p.scriptSonde;
  f->vue = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", contexte, "user-content-manager",
                                        contenuUtilisateur, "is-controlled-by-automation",
                                        p.automatisation ? TRUE : FALSE, nullptr));
  if (p.automatisation) gtk::permettreAutomatisation(contexte, f->vue, p.titre, p.version);
  WebKitSettings* reglages = webkit_web_view_get_settings(f->vue);
  webkit_settings_set_hardware_acceleration_policy(reglages, politique(p.accelerationMaterielle));
  webkit_settings_set_javascript_can_open_windows_automatically(reglages, FALSE);
  webkit_settings_set_enable_developer_extras(reglages, g_getenv("NAKORI_OUTILS_DEV") != nullptr);

  f->fenetre = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(f->fenetre), p.titre.c_str());
  gtk_widget_set_name(f->fenetre, p.etiquette.c_str());
  gtk_window_set_default_size(GTK_WINDOW(f->fenetre), p.largeur, p.hauteur);
  GdkGeometry geometrie{};
  geometrie.min_width = p.largeurMin;
  geometrie.min_height = p.hauteurMin;
  gtk_window_set_geometry_hints(GTK_WINDOW(f->fenetre), nullptr, &geometrie, GDK_HINT_MIN_SIZE);
  gtk_container_add(GTK_CONTAINER(f->fenetre), GTK_WIDGET(f->vue));

  g_signal_connect(f->vue, "decide-policy", G_CALLBACK(decider), f);
  g_signal_connect(f->vue, "create", G_CALLBACK(creer), f);
  g_signal_connect(f->vue, "load-changed", G_CALLBACK(chargement), f);
  f->impression = gtk::installerImpression(f->vue, p.fichierImpression);
  g_signal_connect(f->fenetre, "window-state-event", G_CALLBACK(changerEtat), f);
  gtk::installerFermeture(f->fenetre, f->vue);
  g_signal_connect(f->fenetre, "destroy", G_CALLBACK(gtk_main_quit), nullptr);

  const std::string debut = std::string(gtk::kOrigine) + "/" + p.pageDemarrage;
  webkit_web_view_load_uri(f->vue, debut.c_str());
  gtk_widget_show_all(f->fenetre);
  gtk_main();
  // fenêtre fermée : les processus de WebKit s'arrêtent, puis leurs bases reprennent leur journal
  g_object_unref(contexte);
  gtk::reverserJournauxBases(p.dossierDonneesWeb);
  return f->codeSortie;
}

}  // namespace nakori
