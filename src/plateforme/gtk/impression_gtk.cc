// Impression par WebKitGTK : boîte du système, ou PDF sans boîte par le moteur fichier de GTK.
#include "plateforme/gtk/impression_gtk.h"

#include <gtk/gtk.h>

#include <cstdio>
#include <string>

namespace nakori::gtk {
namespace {

// Page imprimable du dernier cadre qui en porte une ; vide quand la page elle-même imprime.
constexpr const char* kScriptPageCadre = R"JS(
(() => {
  const cadre = [...document.querySelectorAll('iframe')].reverse()
    .find((f) => f.contentDocument && f.contentDocument.body && f.contentDocument.body.childElementCount > 0);
  return cadre ? '<!DOCTYPE html>' + cadre.contentDocument.documentElement.outerHTML : '';
})()
)JS";

struct Travail {
  std::shared_ptr<EtatImpression> etat;
  WebKitWebView* source = nullptr;
  GtkWidget* horsEcran = nullptr;  // fenêtre hors écran de la vue cachée
  bool paysage = false;
  bool lance = false;
};

// WebKitGTK met la page en forme sur 15/16 de la zone entre les marges CSS (@page : 12 mm en
// portrait, 10 mm en paysage), puis l'agrandit pour remplir la zone entre les marges GTK. Des marges
// GTK qui laissent exactement cette zone impriment à l'échelle 1 : textes aux tailles du PDF.
constexpr double kMmEnPt = 72.0 / 25.4;
constexpr double kMiseEnFormeWebKit = 15.0 / 16.0;

double margeEchelleUn(double cotePt, double margeCssMm) {
  return (cotePt - kMiseEnFormeWebKit * (cotePt - 2 * margeCssMm * kMmEnPt)) / 2;
}

GtkPageSetup* miseEnPageA4(bool paysage) {
  GtkPageSetup* mise = gtk_page_setup_new();
  GtkPaperSize* a4 = gtk_paper_size_new(GTK_PAPER_NAME_A4);
  gtk_page_setup_set_paper_size_and_default_margins(mise, a4);
  gtk_paper_size_free(a4);
  gtk_page_setup_set_orientation(mise, paysage ? GTK_PAGE_ORIENTATION_LANDSCAPE : GTK_PAGE_ORIENTATION_PORTRAIT);
  const double largeur = gtk_page_setup_get_paper_width(mise, GTK_UNIT_POINTS);
  const double hauteur = gtk_page_setup_get_paper_height(mise, GTK_UNIT_POINTS);
  const double margeCss = paysage ? 10 : 12;
  const double cote = margeEchelleUn(largeur, margeCss);
  const double haut = margeEchelleUn(hauteur, margeCss);
  gtk_page_setup_set_left_margin(mise, cote, GTK_UNIT_POINTS);
  gtk_page_setup_set_right_margin(mise, cote, GTK_UNIT_POINTS);
  gtk_page_setup_set_top_margin(mise, haut, GTK_UNIT_POINTS);
  gtk_page_setup_set_bottom_margin(mise, haut, GTK_UNIT_POINTS);
  return mise;
}

void terminer(Travail* t) {
  auto etat = t->etat;
  if (t->horsEcran) gtk_widget_destroy(t->horsEcran);
  delete t;
  if (--etat->enCours == 0 && etat->aLaFin) {
    auto fin = std::move(etat->aLaFin);
    etat->aLaFin = nullptr;
    fin();
  }
}

void echec(WebKitPrintOperation*, GError* erreur, gpointer) {
  std::fprintf(stderr, "Impression impossible : %s\n", erreur ? erreur->message : "inconnue");
}

void fini(WebKitPrintOperation* operation, gpointer donnees) {
  auto* t = static_cast<Travail*>(donnees);
  std::fprintf(stderr, "Impression enregistrée : %s\n", t->etat->fichier->c_str());
  g_object_unref(operation);
  terminer(t);
}

void imprimerVersFichier(WebKitWebView* vue, Travail* t) {
  GtkPrintSettings* reglages = gtk_print_settings_new();
  gtk_print_settings_set_printer(reglages, "Print to File");
  gchar* uri = g_filename_to_uri(std::filesystem::absolute(*t->etat->fichier).c_str(), nullptr, nullptr);
  gtk_print_settings_set(reglages, GTK_PRINT_SETTINGS_OUTPUT_URI, uri);
  g_free(uri);
  gtk_print_settings_set(reglages, GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT, "pdf");
  GtkPageSetup* mise = miseEnPageA4(t->paysage);

  WebKitPrintOperation* operation = webkit_print_operation_new(vue);
  webkit_print_operation_set_print_settings(operation, reglages);
  webkit_print_operation_set_page_setup(operation, mise);
  g_object_unref(reglages);
  g_object_unref(mise);
  g_signal_connect(operation, "failed", G_CALLBACK(echec), nullptr);
  g_signal_connect(operation, "finished", G_CALLBACK(fini), t);
  // Seul appel sans boîte de WebKitGTK 4.1 ; déprécié pour les applications en bac à sable.
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  webkit_print_operation_print(operation);
  G_GNUC_END_IGNORE_DEPRECATIONS
}

void vueCacheeChargee(WebKitWebView* vue, WebKitLoadEvent evenement, gpointer donnees) {
  auto* t = static_cast<Travail*>(donnees);
  if (evenement != WEBKIT_LOAD_FINISHED || t->lance) return;
  t->lance = true;
  imprimerVersFichier(vue, t);
}

void pageCadreRecue(GObject* source, GAsyncResult* resultat, gpointer donnees) {
  auto* t = static_cast<Travail*>(donnees);
  GError* erreur = nullptr;
  JSCValue* valeur = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), resultat, &erreur);
  std::string html;
  if (valeur) {
    gchar* texte = jsc_value_to_string(valeur);
    html = texte ? texte : "";
    g_free(texte);
    g_object_unref(valeur);
  } else {
    std::fprintf(stderr, "Impression : page du cadre illisible (%s)\n", erreur ? erreur->message : "inconnue");
    g_clear_error(&erreur);
  }
  if (html.empty()) {
    // La page de l'interface elle-même demande l'impression.
    t->lance = true;
    imprimerVersFichier(t->source, t);
    return;
  }
  t->paysage = t->etat->paysage.value_or(html.find("size:A4 landscape") != std::string::npos);
  GtkWidget* vue = webkit_web_view_new_with_related_view(t->source);
  t->horsEcran = gtk_offscreen_window_new();
  gtk_window_set_default_size(GTK_WINDOW(t->horsEcran), 1123, 794);
  gtk_container_add(GTK_CONTAINER(t->horsEcran), vue);
  gtk_widget_show_all(t->horsEcran);
  g_signal_connect(vue, "load-changed", G_CALLBACK(vueCacheeChargee), t);
  webkit_web_view_load_html(WEBKIT_WEB_VIEW(vue), html.c_str(), "about:blank");
}

gboolean lireCadre(gpointer donnees) {
  auto* t = static_cast<Travail*>(donnees);
  webkit_web_view_evaluate_javascript(t->source, kScriptPageCadre, -1, nullptr, nullptr, nullptr, pageCadreRecue, t);
  return G_SOURCE_REMOVE;
}

gboolean demandeImpression(WebKitWebView* vue, WebKitPrintOperation* operation, gpointer donnees) {
  auto& etat = *static_cast<std::shared_ptr<EtatImpression>*>(donnees);
  if (!etat->fichier) {
    // Boîte du système pour le cadre qui imprime, préréglée sur A4 dans l'orientation du document.
    const bool paysage = etat->paysage.value_or(false);
    GtkPageSetup* mise = miseEnPageA4(paysage);
    webkit_print_operation_set_page_setup(operation, mise);
    g_object_unref(mise);
    std::fprintf(stderr, "Boîte d'impression : A4 %s\n", paysage ? "paysage" : "portrait");
    return FALSE;
  }
  ++etat->enCours;
  // La page reste bloquée dans print() jusqu'au retour : la lecture du cadre attend la boucle.
  g_idle_add(lireCadre, new Travail{etat, vue});
  return TRUE;
}

// « landscape » ou « portrait », posté par la page avant print() : le message arrive avant la demande.
gboolean orientationAnnoncee(WebKitUserContentManager*, JSCValue* valeur, WebKitScriptMessageReply* reponse,
                             gpointer donnees) {
  auto& etat = *static_cast<std::shared_ptr<EtatImpression>*>(donnees);
  gchar* texte = jsc_value_to_string(valeur);
  const std::string orientation = texte ? texte : "";
  g_free(texte);
  if (orientation == "landscape" || orientation == "portrait") etat->paysage = orientation == "landscape";
  JSCValue* vide = jsc_value_new_null(jsc_value_get_context(valeur));
  webkit_script_message_reply_return_value(reponse, vide);
  g_object_unref(vide);
  return TRUE;
}

}  // namespace

std::shared_ptr<EtatImpression> installerImpression(WebKitWebView* vue, std::optional<std::filesystem::path> fichier) {
  auto etat = std::make_shared<EtatImpression>();
  etat->fichier = std::move(fichier);
  auto* garde = new std::shared_ptr<EtatImpression>(etat);
  g_signal_connect_data(
      vue, "print", G_CALLBACK(demandeImpression), garde,
      [](gpointer p, GClosure*) { delete static_cast<std::shared_ptr<EtatImpression>*>(p); }, GConnectFlags{});
  WebKitUserContentManager* gestionnaire = webkit_web_view_get_user_content_manager(vue);
  auto* gardeMessage = new std::shared_ptr<EtatImpression>(etat);
  g_signal_connect_data(
      gestionnaire, "script-message-with-reply-received::nakoriImpression", G_CALLBACK(orientationAnnoncee), gardeMessage,
      [](gpointer p, GClosure*) { delete static_cast<std::shared_ptr<EtatImpression>*>(p); }, GConnectFlags{});
  webkit_user_content_manager_register_script_message_handler_with_reply(gestionnaire, "nakoriImpression", nullptr);
  return etat;
}

}  // namespace nakori::gtk
