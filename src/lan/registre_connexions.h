#pragma once
// Registre des connexions du serveur, sans sockets : places par adresse et au total, connexion qui
// cède la sienne quand tout est plein, réponses lourdes pas encore remises par session et par adresse.
// La boucle réseau (connexion_reseau.h) le tient sous son verrou ; pur, il s'essaie sans réseau.
#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace nakori::lan {

struct LimitesConnexions {
  std::size_t parAdresse = 16;  // connexions ouvertes par adresse du pair…
  std::string adresseSansBorne = "127.0.0.1";  // …sauf l'appareil lui-même (le principal, ses outils),
                                               // qui n'a pas non plus de borne d'envoi lourd
  std::size_t total = 1024;     // en tout ; au-delà, une connexion cède sa place (RegistreConnexions::cedante)
  std::chrono::milliseconds delaiTete{5000};  // tête complète dans ce délai depuis l'ouverture
  // Corps reçu et réponse remise au pair : 5 s de grâce puis au moins 64 Kio/s, à tout moment.
  std::chrono::milliseconds grace{5000};
  std::uint64_t debitMin = 65536;
  // Après la réponse, ce que le pair envoie encore est lu et jeté au plus ce temps (fermeture en douceur).
  std::chrono::milliseconds vidage{2000};
  // Réponses lourdes (instantané, gros scripts) pas encore remises au pair : par session, par adresse.
  // Au-delà, la réponse attend sa place au plus `attenteEnvoi`, puis 503.
  std::uint64_t reponseLourde = 65536;
  std::size_t lourdesParSession = 2;
  std::size_t lourdesParAdresse = 4;
  std::chrono::milliseconds attenteEnvoi{5000};
  std::size_t filsReseau = 2;    // boucles, une par fil : envois et routes légères (deux cœurs visés)
  std::size_t travailleurs = 2;  // fils des routes à gros corps (analyse d'un changement de 4 Mio)
};

using Instant = std::chrono::steady_clock::time_point;

// Où en est une connexion ; chaque étape a son début et ses octets (reçus ou remis au pair).
enum class EtapeConnexion { Tete, Corps, Traitement, Attente, Ecriture, Vidage };

class RegistreConnexions {
 public:
  using Id = std::uint64_t;
  enum class Admission { Admise, AdressePleine, Pleine };

  explicit RegistreConnexions(const LimitesConnexions& limites) : l_(limites) {}

  // AdressePleine : l'adresse a déjà toutes ses places ; Pleine : le total est atteint.
  Admission admission(const std::string& adresse) const;
  void ouvrir(Id id, const std::string& adresse, Instant maintenant);
  // Oublie la connexion (sans effet si elle n'y est plus) ; rend les connexions en attente qui
  // viennent de recevoir la place d'envoi qu'elle tenait.
  std::vector<Id> fermer(Id id);

  void avancer(Id id, EtapeConnexion etape, Instant debut);  // nouvelle étape, octets à zéro
  void compter(Id id, std::uint64_t octets);                 // octets de l'étape en cours
  std::optional<EtapeConnexion> etape(Id id) const;

  // Quand tout est plein, la connexion qui cède sa place : parmi celles de l'adresse qui en tient le
  // plus (l'appareil lui-même en dernier), d'abord un envoi bloqué, puis la plus en retard sur le
  // débit minimal ; une connexion en traitement ne cède jamais. Rien si aucune ne peut céder.
  std::optional<Id> cedante(Instant maintenant) const;

  // Réponse lourde : vrai si la place d'envoi est prise ; sinon la connexion attend son tour (dans
  // l'ordre d'arrivée) et sera rendue par `fermer` ou `abandonner` d'une autre.
  bool prendreEnvoi(Id id, const std::string& session);
  // Quitte l'attente ; faux si la place a été donnée entre-temps (l'envoi doit alors partir).
  bool abandonner(Id id);
  // La réponse est remise au pair : la place d'envoi est rendue (connexions servies en retour).
  std::vector<Id> rendreEnvoi(Id id);
  // Tient une place comptée (l'appareil lui-même n'en tient jamais).
  bool envoiCompte(Id id) const;

  std::size_t ouvertes() const { return connexions_.size(); }
  std::vector<Id> enTete() const;

 private:
  struct Entree {
    std::string adresse;
    EtapeConnexion etape = EtapeConnexion::Tete;
    Instant debut;
    std::uint64_t octets = 0;
    bool envoi = false;       // tient une place d'envoi lourd
    std::string session;      // celle de l'envoi lourd (vide : sans session)
  };
  struct Attente {
    Id id;
    std::string session;
  };

  bool placeLibre(const Entree& e, const std::string& session) const;
  void prendre(Entree& e, const std::string& session);
  std::vector<Id> servirAttente();
  double retard(const Entree& e, Instant maintenant) const;  // secondes ; > 0 : sous le débit minimal

  LimitesConnexions l_;
  std::unordered_map<Id, Entree> connexions_;
  std::unordered_map<std::string, std::size_t> parAdresse_;
  std::unordered_map<std::string, std::size_t> envoisParAdresse_, envoisParSession_;
  std::deque<Attente> attente_;
};

}  // namespace nakori::lan
