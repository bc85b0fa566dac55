#pragma once
// Impression demandée par la page (window.print, y compris depuis le cadre invisible d'impression).
// La page du dernier cadre est rechargée dans une vue cachée, puis imprimée en PDF par le moteur
// « Print to File » de GTK : vers le fichier donné (tests, sans boîte), ou vers un PDF temporaire
// envoyé ensuite à l'imprimante choisie dans la boîte du système. Ainsi la boîte imprime les mêmes
// pages que le mode fichier, paysage compris. L'issue (« envoye », « annule », « erreur:… ») est
// rendue à la page qui la demande par le message « nakoriImpression » « resultat ».
// Tout se passe sur le fil de l'interface GTK.
#include <webkit2/webkit2.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nakori::gtk {

struct EtatImpression {
  std::optional<std::filesystem::path> fichier;
  // Orientation annoncée par la page juste avant print() (message « nakoriImpression »).
  std::optional<bool> paysage;
  int enCours = 0;                  // impressions pas encore finies
  std::function<void()> aLaFin;     // appelée une fois, quand enCours revient à 0
  std::optional<std::string> dernierResultat;          // issue de la dernière impression finie
  std::vector<WebKitScriptMessageReply*> attentes;     // pages qui attendent cette issue
  GtkPrintSettings* reglages = nullptr;                // derniers réglages de la boîte (imprimante choisie)
};

// Relie le signal « print » de la vue ; l'état vit aussi longtemps que le processus.
std::shared_ptr<EtatImpression> installerImpression(WebKitWebView* vue,
                                                    std::optional<std::filesystem::path> fichier);

}  // namespace nakori::gtk
