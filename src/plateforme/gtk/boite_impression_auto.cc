// Réponse automatique à la boîte d'impression (essais).
#include "plateforme/gtk/boite_impression_auto.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace nakori::gtk {
namespace {

constexpr const char* kImprimanteFichier = "Print to File";

struct Attente {
  GtkPrintUnixDialog* boite;
  bool imprimer;
  int essais = 0;
};

gboolean essayer(gpointer donnees) {
  auto* a = static_cast<Attente*>(donnees);
  GtkPrinter* choisie = gtk_print_unix_dialog_get_selected_printer(a->boite);
  if (!a->imprimer) {
    gtk_dialog_response(GTK_DIALOG(a->boite), GTK_RESPONSE_CANCEL);
    return G_SOURCE_REMOVE;
  }
  const bool prete = choisie && std::strcmp(gtk_printer_get_name(choisie), kImprimanteFichier) == 0;
  if (!prete && ++a->essais < 150) return G_SOURCE_CONTINUE;  // 30 s au plus, puis la boîte est fermée
  gtk_dialog_response(GTK_DIALOG(a->boite), prete ? GTK_RESPONSE_OK : GTK_RESPONSE_CANCEL);
  return G_SOURCE_REMOVE;
}

}  // namespace

std::optional<ReponseBoiteAuto> reponseBoiteAuto() {
  const char* valeur = std::getenv("NAKORI_IMPRESSION_BOITE");
  if (!valeur || !*valeur) return std::nullopt;
  const std::string texte = valeur;
  if (texte == "annuler") return ReponseBoiteAuto{};
  if (texte.rfind("imprimer:", 0) == 0 && texte.size() > 9) return ReponseBoiteAuto{true, texte.substr(9)};
  return std::nullopt;
}

void preregler(const ReponseBoiteAuto& reponse, GtkPrintSettings* reglages) {
  if (!reponse.imprimer) return;
  gtk_print_settings_set_printer(reglages, kImprimanteFichier);
  gchar* uri = g_filename_to_uri(std::filesystem::absolute(reponse.fichier).c_str(), nullptr, nullptr);
  gtk_print_settings_set(reglages, GTK_PRINT_SETTINGS_OUTPUT_URI, uri);
  g_free(uri);
  // Pas de format : comme une personne qui choisit l'imprimante fichier sans toucher au reste.
}

void repondreAutomatiquement(GtkPrintUnixDialog* boite, const ReponseBoiteAuto& reponse) {
  // Première réponse après l'affichage, comme une personne ; la boîte reste en vie jusqu'à sa réponse.
  g_timeout_add_full(G_PRIORITY_DEFAULT, 200, essayer, new Attente{boite, reponse.imprimer},
                     [](gpointer p) { delete static_cast<Attente*>(p); });
}

}  // namespace nakori::gtk
