#pragma once
// Présence de la page et évènements hôte → page. La page garde ouverte une requête d'évènements
// (attente longue) : tant qu'elle en tient une, ou en a rouvert une récemment, la fenêtre vit.
// `doitFinir` décide, d'après ce relevé et l'état du navigateur, si l'hôte s'arrête.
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

// Ce que l'hôte sait du navigateur qu'il a lancé.
struct EtatNavigateur {
  bool vivant = false;             // processus lancé, ou autre processus qui tient le profil
  milliseconds sansNavigateur{0};  // depuis que plus aucun ne le tient (0 s'il vit)
  milliseconds depuisDebut{0};     // depuis le lancement du navigateur
  bool saturation = false;         // le serveur a écarté des connexions récemment
  // Vu vivant au moins une fois (processus ou verrou du profil). Faux quand rien ne peut être suivi :
  // sous wine, le chromium de Linux lancé n'a pas de processus Windows à attendre ; on s'en tient alors
  // à la page.
  bool surveille = true;
};

struct DelaisPresence {
  milliseconds graceNavigateurVivant{20000};  // page rechargée, ou fenêtre fermée sans fin du processus
  milliseconds graceNavigateurFini{3000};     // plus aucun navigateur sur le profil
  milliseconds attentePremierePage{60000};    // navigateur lancé, page jamais venue (entrée refusée)
};

// Pur. Navigateur suivi puis parti un court moment : fin, même si quelqu'un tient encore la requête
// d'évènements. Navigateur vivant : fin quand la page, vue une fois, est absente plus que la grâce
// (sauf serveur saturé : la page n'a peut-être pas pu revenir), ou jamais venue. Jamais suivi : fin
// quand la page est absente un court moment, ou jamais venue.
bool doitFinir(const RelevePresence& p, const EtatNavigateur& n, const DelaisPresence& d = {});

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
  // Nouvelle fenêtre lancée : la présence repart de zéro (page pas encore vue).
  void recommencer();

 private:
  mutable std::mutex verrou_;
  int suivant_ = 0;
  std::map<int, std::function<void()>> ouvertes_;
  std::vector<std::string> file_;
  bool pageVue_ = false;
  Horloge::time_point derniere_{};
};

}  // namespace nakori::navigateur
