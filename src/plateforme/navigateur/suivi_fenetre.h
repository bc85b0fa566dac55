#pragma once
// Cycle de vie de l'instance qui tient la fenêtre, entre le fil principal (qui décide de finir ou de
// rouvrir) et le fil du serveur (second démarrage qui demande le premier plan). Une instance qui
// finit refuse d'abord le premier plan : le second démarrage attend alors le verrou et démarre
// normalement. Une demande acceptée engage l'instance à montrer une fenêtre : si la page ne revient
// pas, elle en rouvre une au lieu de finir. Logique pure.
#include <mutex>

#include "plateforme/navigateur/presence_page.h"

namespace nakori::navigateur {

enum class ActionInstance { Continuer, Rouvrir, Finir };

struct DelaisSuivi {
  milliseconds rechargement{1500};  // page absente moins longtemps : rechargée, pas fermée
};

class SuiviFenetre {
 public:
  explicit SuiviFenetre(DelaisPresence presence = {}, DelaisSuivi suivi = {}) : presence_(presence), suivi_(suivi) {}

  // Fil du serveur. Faux quand l'instance finit : le premier plan n'est pas promis.
  bool accepterPremierPlan();
  // Fil du serveur : la fenêtre du navigateur a été trouvée et ramenée par le système.
  void fenetreRamenee();

  // Fil principal, à chaque tour. « Finir » est définitif : plus aucune demande acceptée ensuite.
  ActionInstance tour(const RelevePresence& p, const EtatNavigateur& n);
  // Fin décidée ailleurs (entrée volée, relance impossible) : plus aucune demande acceptée.
  void finir();

 private:
  std::mutex verrou_;
  const DelaisPresence presence_;
  const DelaisSuivi suivi_;
  bool finissante_ = false;
  bool demande_ = false;  // premier plan promis, fenêtre pas encore revue
};

}  // namespace nakori::navigateur
