#pragma once
// Seam de la plateforme : la fenêtre unique et son web view. Aucune autre partie de l'hôte
// n'inclut GTK ou WebKit. Deux implémentations : gtk/ (WebKitGTK) et navigateur/ (Edge ou Chrome du
// système en mode application, sur une origine de la boucle locale servie par l'hôte).
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/contexte.h"
#include "commandes/table_commandes.h"

namespace nakori {

struct ParametresFenetre {
  std::string etiquette;
  std::string titre;
  std::string pageDemarrage;
  int largeur = 0, hauteur = 0, largeurMin = 0, hauteurMin = 0;
  std::filesystem::path dossierDonneesWeb;      // données persistantes du web view
  std::optional<std::string> scriptSonde;       // corps de fonction async exécuté une fois la page prête
  bool mesurerDemarrage = false;                // trace l'heure du premier message du pont
  std::string accelerationMaterielle = "jamais";  // "jamais", "toujours" ou "demande"
  std::optional<std::filesystem::path> fichierImpression;  // impression sans boîte vers ce PDF
  bool automatisation = false;                  // pilotable par WebDriver
  std::string version;                          // « 1.0.1 », annoncée au pilote
  // navigateur/ seulement : profil dédié du navigateur, et navigateur imposé (--navigateur=CHEMIN).
  std::filesystem::path dossierNavigateur;
  std::optional<std::filesystem::path> navigateur;
};

struct ServicesFenetre {
  std::shared_ptr<ContexteApplication> contexte;
  const TableCommandes* commandes = nullptr;
};

// Crée la fenêtre, charge la page de démarrage et tourne jusqu'à sa fermeture.
// Renvoie le code de sortie ; lève std::runtime_error si la fenêtre ne peut être créée.
int lancerFenetre(const ParametresFenetre& parametres, const ServicesFenetre& services);

}  // namespace nakori
