#pragma once
// Ce que l'origine de la fenêtre répond : contenu embarqué (page avec le script du pont), pont des
// commandes (un POST par appel), entrée par le jeton de départ, évènements. Sans réseau : le serveur
// (serveur_fenetre) lit la requête, appelle `traiter`, écrit la réponse.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "commandes/table_commandes.h"
#include "contenu/contenu_embarque.h"
#include "plateforme/navigateur/garde_fenetre.h"
#include "plateforme/navigateur/presence_page.h"
#include "plateforme/navigateur/requete_fenetre.h"

namespace nakori::navigateur {

inline constexpr std::string_view kCheminCommande = "/__nakori/commande";
inline constexpr std::string_view kCheminEvenements = "/__nakori/evenements";
inline constexpr std::string_view kCheminScriptPont = "/__nakori/pont.js";

struct ReponseFenetre {
  int code = 200;
  std::string type;
  std::string corps;
  std::shared_ptr<const std::string> corpsPartage;  // fichier du contenu embarqué
  std::vector<std::pair<std::string, std::string>> entetes;
  bool attendreEvenements = false;  // le serveur tient la requête ouverte (canal d'évènements)

  std::string_view octets() const { return corpsPartage ? std::string_view(*corpsPartage) : std::string_view(corps); }
};

class ServiceFenetre {
 public:
  // Tous doivent vivre plus longtemps que le service.
  ServiceFenetre(const ContenuEmbarque& contenu, const TableCommandes& commandes, GardeFenetre& garde,
                 CanalEvenements& canal);

  // Sûr entre fils. Le corps de la requête est déjà lu.
  ReponseFenetre traiter(const RequeteFenetre& r);

  // Second démarrage qui demande le premier plan : vrai si l'instance le promet (204), faux si elle
  // finit (503 : le second démarrage attend qu'elle rende le verrou). Par défaut, évènement publié.
  void surPremierPlan(std::function<bool()> f) { premierPlan_ = std::move(f); }

 private:
  ReponseFenetre page();
  ReponseFenetre commande(const RequeteFenetre& r);

  const ContenuEmbarque& contenu_;
  const TableCommandes& commandes_;
  GardeFenetre& garde_;
  CanalEvenements& canal_;
  std::function<bool()> premierPlan_;
};

// Réponse d'évènements une fois l'attente finie : 200 et la liste JSON, ou 204 sans évènement.
ReponseFenetre reponseEvenements(const std::vector<std::string>& evenements);

// Ligne d'état et en-têtes (dont Content-Length, Connection: close), terminés par la ligne vide.
std::string teteReponseFenetre(const ReponseFenetre& r);

}  // namespace nakori::navigateur
