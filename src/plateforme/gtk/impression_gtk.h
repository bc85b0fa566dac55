#pragma once
// Impression demandée par la page (window.print, y compris depuis le cadre invisible d'impression).
// Sans fichier : WebKit ouvre la boîte d'impression du système pour le cadre qui l'a demandée,
// préréglée sur A4 dans l'orientation annoncée par la page. Avec fichier : aucune boîte ; la page du dernier cadre est rechargée dans une
// vue cachée puis imprimée en PDF par le moteur « Print to File » de GTK (tests, sans imprimante).
// Tout se passe sur le fil de l'interface GTK.
#include <webkit2/webkit2.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

namespace nakori::gtk {

struct EtatImpression {
  std::optional<std::filesystem::path> fichier;
  // Orientation annoncée par la page juste avant print() (message « nakoriImpression »).
  std::optional<bool> paysage;
  int enCours = 0;                  // impressions vers fichier pas encore finies
  std::function<void()> aLaFin;     // appelée une fois, quand enCours revient à 0
};

// Relie le signal « print » de la vue ; l'état vit aussi longtemps que le processus.
std::shared_ptr<EtatImpression> installerImpression(WebKitWebView* vue,
                                                    std::optional<std::filesystem::path> fichier);

}  // namespace nakori::gtk
