// Impression par WebKitGTK : PDF par le moteur fichier de GTK, gardé ou envoyé à l'imprimante de la boîte.
#include "plateforme/gtk/impression_gtk.h"

#include <glib/gstdio.h>
#include <gtk/gtk.h>
#include <gtk/gtkunixprint.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "plateforme/gtk/boite_impression_auto.h"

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
  WebKitWebView* vue = nullptr;     // vue imprimée : la cachée, ou la source quand la page imprime elle-même
  GtkWidget* horsEcran = nullptr;  // fenêtre hors écran de la vue cachée
  bool paysage = false;
  bool lance = false;
  // Après la boîte : imprimante et réglages choisis, PDF temporaire à lui envoyer.
  GtkPrinter* imprimante = nullptr;
  GtkPrintSettings* reglages = nullptr;
  GtkPageSetup* miseBoite = nullptr;
  std::string temporaire;
  std::string erreur;
};

// WebKitGTK met la page en forme sur 15/16 de la zone entre les marges CSS, puis l'agrandit pour
// remplir la zone entre les marges GTK. La page imprimable demande les marges du PDF (28 pt) : la vue
// cachée reçoit des marges CSS réduites pour que ses 15/16 fassent la largeur du PDF, et des marges
// GTK qui laissent exactement cette zone impriment à l'échelle 1 (textes et tableau comme le PDF).
constexpr double kMiseEnFormeWebKit = 15.0 / 16.0;
constexpr double kMargePdfPt = 28;
constexpr double kA4PetitCotePt = 595.28;
constexpr double kA4GrandCotePt = 841.89;

// Marge CSS (points) dont les 15/16 de zone ont la largeur du PDF.
double margeCssWebKit(bool paysage) {
  const double largeur = paysage ? kA4GrandCotePt : kA4PetitCotePt;
  return (largeur - (largeur - 2 * kMargePdfPt) / kMiseEnFormeWebKit) / 2;
}

double margeEchelleUn(double cotePt, double margeCssPt) {
  return (cotePt - kMiseEnFormeWebKit * (cotePt - 2 * margeCssPt)) / 2;
}

GtkPageSetup* miseEnPageA4(bool paysage) {
  GtkPageSetup* mise = gtk_page_setup_new();
  GtkPaperSize* a4 = gtk_paper_size_new(GTK_PAPER_NAME_A4);
  gtk_page_setup_set_paper_size_and_default_margins(mise, a4);
  gtk_paper_size_free(a4);
  gtk_page_setup_set_orientation(mise, paysage ? GTK_PAGE_ORIENTATION_LANDSCAPE : GTK_PAGE_ORIENTATION_PORTRAIT);
  const double largeur = gtk_page_setup_get_paper_width(mise, GTK_UNIT_POINTS);
  const double hauteur = gtk_page_setup_get_paper_height(mise, GTK_UNIT_POINTS);
  const double margeCss = margeCssWebKit(paysage);
  const double cote = margeEchelleUn(largeur, margeCss);
  const double haut = margeEchelleUn(hauteur, margeCss);
  gtk_page_setup_set_left_margin(mise, cote, GTK_UNIT_POINTS);
  gtk_page_setup_set_right_margin(mise, cote, GTK_UNIT_POINTS);
  gtk_page_setup_set_top_margin(mise, haut, GTK_UNIT_POINTS);
  gtk_page_setup_set_bottom_margin(mise, haut, GTK_UNIT_POINTS);
  return mise;
}

// Règle « @page{size:A4 …;margin:…} » de la page imprimable, marges remplacées par celles de WebKit.
void margesPourWebKit(std::string& html) {
  const std::string debut = "@page{size:A4 ";
  const auto position = html.find(debut);
  if (position == std::string::npos) return;
  const auto fin = html.find('}', position);
  const auto marge = html.find(";margin:", position);
  if (fin == std::string::npos || marge == std::string::npos || marge > fin) return;
  const bool paysage = html.compare(position + debut.size(), 9, "landscape") == 0;
  char regle[32];
  std::snprintf(regle, sizeof regle, ";margin:%.2fpt", margeCssWebKit(paysage));
  html.replace(marge, fin - marge, regle);
}

void repondre(WebKitScriptMessageReply* reponse, const std::optional<std::string>& texte) {
  JSCContext* contexte = jsc_context_new();
  JSCValue* valeur = texte ? jsc_value_new_string(contexte, texte->c_str()) : jsc_value_new_null(contexte);
  webkit_script_message_reply_return_value(reponse, valeur);
  g_object_unref(valeur);
  g_object_unref(contexte);
}

void terminer(Travail* t, std::string resultat) {
  auto etat = t->etat;
  if (!t->temporaire.empty()) g_remove(t->temporaire.c_str());
  if (t->horsEcran) gtk_widget_destroy(t->horsEcran);
  if (t->imprimante) g_object_unref(t->imprimante);
  if (t->reglages) g_object_unref(t->reglages);
  if (t->miseBoite) g_object_unref(t->miseBoite);
  delete t;
  etat->dernierResultat = resultat;
  auto attentes = std::move(etat->attentes);
  etat->attentes.clear();
  for (auto* r : attentes) {
    repondre(r, resultat);
    webkit_script_message_reply_unref(r);
  }
  if (--etat->enCours == 0 && etat->aLaFin) {
    auto fin = std::move(etat->aLaFin);
    etat->aLaFin = nullptr;
    fin();
  }
}

void travailEnvoye(GtkPrintJob*, gpointer donnees, const GError* erreur) {
  auto* t = static_cast<Travail*>(donnees);
  if (erreur) std::fprintf(stderr, "Impression impossible : %s\n", erreur->message);
  terminer(t, erreur ? std::string("erreur:") + erreur->message : "envoye");
}

// Le PDF temporaire part tel quel vers l'imprimante de la boîte ; ses pages portent déjà leur
// orientation, la mise en page du travail reste donc en portrait (sinon le système tournerait encore).
void envoyerAImprimante(Travail* t) {
  GtkPageSetup* mise = gtk_page_setup_copy(t->miseBoite);
  gtk_page_setup_set_orientation(mise, GTK_PAGE_ORIENTATION_PORTRAIT);
  gchar* titre = nullptr;
  g_object_get(t->vue, "title", &titre, nullptr);
  GtkPrintJob* travail = gtk_print_job_new(titre && *titre ? titre : "NAKORI Velorane", t->imprimante, t->reglages, mise);
  g_free(titre);
  g_object_unref(mise);
  GError* erreur = nullptr;
  if (!gtk_print_job_set_source_file(travail, t->temporaire.c_str(), &erreur)) {
    const std::string message = erreur ? erreur->message : "fichier illisible";
    g_clear_error(&erreur);
    g_object_unref(travail);
    terminer(t, "erreur:" + message);
    return;
  }
  gtk_print_job_send(travail, travailEnvoye, t, nullptr);
  g_object_unref(travail);  // le travail se garde lui-même jusqu'à la fin de l'envoi
}

void echec(WebKitPrintOperation*, GError* erreur, gpointer donnees) {
  auto* t = static_cast<Travail*>(donnees);
  t->erreur = erreur ? erreur->message : "inconnue";
  std::fprintf(stderr, "Impression impossible : %s\n", t->erreur.c_str());
}

void fini(WebKitPrintOperation* operation, gpointer donnees) {
  auto* t = static_cast<Travail*>(donnees);
  g_object_unref(operation);
  if (!t->erreur.empty()) {
    terminer(t, "erreur:" + t->erreur);
    return;
  }
  if (t->imprimante) {
    envoyerAImprimante(t);
    return;
  }
  std::fprintf(stderr, "Impression enregistrée : %s\n", t->etat->fichier->c_str());
  terminer(t, "envoye");
}

// Toujours en PDF par le moteur fichier : avec ce format GTK ne demande pas à WebKit de tourner les
// pages paysage, qu'il a déjà mises à l'horizontale (les deux ensemble donnent des pages blanches).
void imprimerEnPdf(Travail* t, const std::filesystem::path& chemin) {
  GtkPrintSettings* reglages = gtk_print_settings_new();
  gtk_print_settings_set_printer(reglages, "Print to File");
  gchar* uri = g_filename_to_uri(std::filesystem::absolute(chemin).c_str(), nullptr, nullptr);
  gtk_print_settings_set(reglages, GTK_PRINT_SETTINGS_OUTPUT_URI, uri);
  g_free(uri);
  gtk_print_settings_set(reglages, GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT, "pdf");
  GtkPageSetup* mise = miseEnPageA4(t->paysage);

  WebKitPrintOperation* operation = webkit_print_operation_new(t->vue);
  webkit_print_operation_set_print_settings(operation, reglages);
  webkit_print_operation_set_page_setup(operation, mise);
  g_object_unref(reglages);
  g_object_unref(mise);
  g_signal_connect(operation, "failed", G_CALLBACK(echec), t);
  g_signal_connect(operation, "finished", G_CALLBACK(fini), t);
  // Seul appel sans boîte de WebKitGTK 4.1 ; déprécié pour les applications en bac à sable.
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  webkit_print_operation_print(operation);
  G_GNUC_END_IGNORE_DEPRECATIONS
}

bool estPaysage(GtkPageSetup* mise) {
  const auto o = gtk_page_setup_get_orientation(mise);
  return o == GTK_PAGE_ORIENTATION_LANDSCAPE || o == GTK_PAGE_ORIENTATION_REVERSE_LANDSCAPE;
}

void reponseBoite(GtkDialog* boite, gint reponse, gpointer donnees) {
  auto* t = static_cast<Travail*>(donnees);
  auto* dialogue = GTK_PRINT_UNIX_DIALOG(boite);
  GtkPrinter* imprimante = gtk_print_unix_dialog_get_selected_printer(dialogue);
  if (reponse != GTK_RESPONSE_OK && reponse != GTK_RESPONSE_APPLY) {
    gtk_widget_destroy(GTK_WIDGET(boite));
    std::fprintf(stderr, "Impression annulée\n");
    terminer(t, "annule");
    return;
  }
  if (!imprimante) {
    gtk_widget_destroy(GTK_WIDGET(boite));
    terminer(t, "erreur:aucune imprimante choisie");
    return;
  }
  t->imprimante = GTK_PRINTER(g_object_ref(imprimante));
  t->reglages = gtk_print_unix_dialog_get_settings(dialogue);
  t->miseBoite = GTK_PAGE_SETUP(g_object_ref(gtk_print_unix_dialog_get_page_setup(dialogue)));
  // L'orientation choisie dans l'onglet de mise en page l'emporte ; marges et papier restent ceux du document.
  t->paysage = estPaysage(t->miseBoite);
  if (t->etat->reglages) g_object_unref(t->etat->reglages);
  t->etat->reglages = gtk_print_settings_copy(t->reglages);
  gtk_widget_destroy(GTK_WIDGET(boite));

  gchar* chemin = nullptr;
  GError* erreur = nullptr;
  const int fd = g_file_open_tmp("nakori-impression-XXXXXX.pdf", &chemin, &erreur);
  if (fd < 0) {
    const std::string message = erreur ? erreur->message : "dossier temporaire indisponible";
    g_clear_error(&erreur);
    terminer(t, "erreur:" + message);
    return;
  }
  close(fd);
  t->temporaire = chemin;
  g_free(chemin);
  std::fprintf(stderr, "Impression vers « %s » : A4 %s\n", gtk_printer_get_name(t->imprimante),
               t->paysage ? "paysage" : "portrait");
  imprimerEnPdf(t, t->temporaire);
}

void ouvrirBoite(Travail* t) {
  GtkWidget* haut = gtk_widget_get_toplevel(GTK_WIDGET(t->source));
  GtkWidget* boite = gtk_print_unix_dialog_new("Imprimer", gtk_widget_is_toplevel(haut) ? GTK_WINDOW(haut) : nullptr);
  auto* dialogue = GTK_PRINT_UNIX_DIALOG(boite);
  GtkPrintSettings* reglages = t->etat->reglages ? gtk_print_settings_copy(t->etat->reglages) : gtk_print_settings_new();
  const auto automatique = reponseBoiteAuto();
  if (automatique) preregler(*automatique, reglages);
  gtk_print_unix_dialog_set_settings(dialogue, reglages);
  g_object_unref(reglages);
  GtkPageSetup* mise = miseEnPageA4(t->paysage);
  gtk_print_unix_dialog_set_page_setup(dialogue, mise);
  g_object_unref(mise);
  gtk_print_unix_dialog_set_embed_page_setup(dialogue, TRUE);
  gtk_window_set_modal(GTK_WINDOW(boite), TRUE);
  g_signal_connect(boite, "response", G_CALLBACK(reponseBoite), t);
  gtk_widget_show(boite);
  std::fprintf(stderr, "Boîte d'impression : A4 %s\n", t->paysage ? "paysage" : "portrait");
  if (automatique) repondreAutomatiquement(dialogue, *automatique);
}

void lancer(Travail* t) {
  t->lance = true;
  if (t->etat->fichier) imprimerEnPdf(t, *t->etat->fichier);
  else ouvrirBoite(t);
}

void vueCacheeChargee(WebKitWebView*, WebKitLoadEvent evenement, gpointer donnees) {
  auto* t = static_cast<Travail*>(donnees);
  if (evenement != WEBKIT_LOAD_FINISHED || t->lance) return;
  lancer(t);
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
    t->paysage = t->etat->paysage.value_or(false);
    t->vue = t->source;
    lancer(t);
    return;
  }
  t->paysage = t->etat->paysage.value_or(html.find("size:A4 landscape") != std::string::npos);
  margesPourWebKit(html);
  GtkWidget* vue = webkit_web_view_new_with_related_view(t->source);
  t->vue = WEBKIT_WEB_VIEW(vue);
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

gboolean demandeImpression(WebKitWebView* vue, WebKitPrintOperation*, gpointer donnees) {
  auto& etat = *static_cast<std::shared_ptr<EtatImpression>*>(donnees);
  ++etat->enCours;
  etat->dernierResultat.reset();
  // La page reste bloquée dans print() jusqu'au retour : la lecture du cadre attend la boucle.
  auto* t = new Travail;
  t->etat = etat;
  t->source = vue;
  g_idle_add(lireCadre, t);
  return TRUE;
}

// Messages de la page : « landscape » ou « portrait » avant print() (la réponse part tout de suite),
// « resultat » après print() : la réponse attend l'issue de l'impression en cours.
gboolean messageImpression(WebKitUserContentManager*, JSCValue* valeur, WebKitScriptMessageReply* reponse,
                           gpointer donnees) {
  auto& etat = *static_cast<std::shared_ptr<EtatImpression>*>(donnees);
  gchar* texte = jsc_value_to_string(valeur);
  const std::string message = texte ? texte : "";
  g_free(texte);
  if (message == "resultat") {
    if (etat->enCours > 0) {
      etat->attentes.push_back(webkit_script_message_reply_ref(reponse));
      return TRUE;
    }
    repondre(reponse, etat->dernierResultat);
    return TRUE;
  }
  if (message == "landscape" || message == "portrait") etat->paysage = message == "landscape";
  repondre(reponse, std::nullopt);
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
      gestionnaire, "script-message-with-reply-received::nakoriImpression", G_CALLBACK(messageImpression), gardeMessage,
      [](gpointer p, GClosure*) { delete static_cast<std::shared_ptr<EtatImpression>*>(p); }, GConnectFlags{});
  webkit_user_content_manager_register_script_message_handler_with_reply(gestionnaire, "nakoriImpression", nullptr);
  return etat;
}

}  // namespace nakori::gtk
