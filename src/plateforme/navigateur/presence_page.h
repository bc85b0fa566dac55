#pragma once
// Présence de la page et évènements hôte → page. La page garde ouverte une requête d'évènements
// (attente longue) : tant qu'elle en tient une, ou en a rouvert une récemment, la fenêtre vit.
// `doitFinir` décide, d'après ce relevé et l'état du processus du navigateur, si l'hôte s'arrête.
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace nakori::navigateur {

using Horloge = std::chrono::steady_clock;
using std::chrono::milliseconds;

struct RelevePresence {
  bool pageVue = false;       // au moins une requête d'évènements reçue
  int enAttente = 0;          // requêtes d'évènements ouvertes
  milliseconds silence{0};    // depuis la dernière requête terminée (0 si une est ouverte)
};

struct DelaisPresence {
  milliseconds graceNavigateurVivant{20000};  // page rechargée, ou fenêtre fermée sans fin du processus
  milliseconds graceNavigateurFini{3000};     // processus fini : la page a pu passer à un autre processus
  milliseconds attentePremierePage{60000};    // processus de lancement fini avant toute page
};

// Pur. Navigateur vivant : fin quand la page, vue une fois, est absente plus que la grâce. Navigateur
// fini (ou lanceur passé la main) : fin dès que la page est absente un court moment, ou jamais venue.
bool doitFinir(const RelevePresence& p, bool navigateurVivant, milliseconds depuisDebut, const DelaisPresence& d = {});

class CanalEvenements {
 public:
  // Une requête d'évènements s'ouvre ; `reveil` est appelé (sous aucun verrou du canal) quand un
  // évènement arrive. Rend un numéro à passer à `fermer`.
  int ouvrir(std::function<void()> reveil);
  void fermer(int numero);
  // Évènement pour la page (ex. « premier-plan ») ; réveille les requêtes ouvertes.
  void publier(std::string evenement);
  // Évènements en file, retirés.
  std::vector<std::string> prendre();
  bool aEvenements() const;
  RelevePresence releve(Horloge::time_point maintenant) const;

 private:
  mutable std::mutex verrou_;
  int suivant_ = 0;
  std::map<int, std::function<void()>> ouvertes_;
  std::vector<std::string> file_;
  bool pageVue_ = false;
  Horloge::time_point derniere_{};
};

}  // namespace nakori::navigateur
