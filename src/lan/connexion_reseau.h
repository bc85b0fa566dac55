#pragma once
// Une connexion du serveur sur la boucle réseau (Boost.Asio), et ce que les connexions partagent.
// Chaque connexion avance par étapes (tête, contrôle, corps, traitement, attente d'envoi, écriture,
// vidage), chacune sous son échéance, sur la boucle qui l'a acceptée ; aucune n'attend une autre. Le
// registre (registre_connexions.h) partage les places entre adresses et sessions. Seuls
// sockets_asio.cc et connexion_reseau.cc l'incluent.
#include <algorithm>
#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <boost/asio.hpp>

#include "lan/miroirs_envoi.h"
#include "lan/plateforme_serveur.h"
#include "lan/registre_connexions.h"
#include "lan/requete_http.h"
#include "lan/reponse_http.h"
#include "lan/service_requetes.h"

namespace nakori::lan::reseau {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using Id = RegistreConnexions::Id;

class Connexion;

// Ce que les connexions partagent : boucle, travailleurs, service, registre. Vit tant que son écouteur.
struct Boucle {
  explicit Boucle(const LimitesConnexions& l);

  const LimitesConnexions limites;
  std::vector<std::unique_ptr<asio::io_context>> ios;  // la première sert aussi l'écoute
  std::vector<asio::executor_work_guard<asio::io_context::executor_type>> gardes;
  asio::thread_pool travailleurs;
  std::shared_ptr<ServiceRequetes> service;

  MiroirsEnvoi miroirs{256 * 1024};

  std::mutex verrou;  // registre, connexions
  RegistreConnexions registre;
  std::unordered_map<Id, std::weak_ptr<Connexion>> connexions;  // ouvertes, celles qui répondent 503 comprises

  std::atomic<bool> arrete{false};
  std::atomic<std::size_t> vivantes{0};  // objets Connexion encore en vie, sur tous les fils
  std::atomic<bool> rafale{false};       // plus de 32 connexions à la fois depuis la dernière mémoire rendue
  std::atomic<std::size_t> enSursis{0};  // connexions sans place qui écrivent leur 503
  std::atomic<Id> numero{0};

  // Connexions sans place qui reçoivent encore leur 503 ; au-delà, fermées sans réponse.
  std::size_t sursisMax() const { return std::max<std::size_t>(limites.total / 4, 4); }

  // La boucle peut finir : arrêtée et plus aucune connexion.
  void finSiPossible();

  // Sous le verrou : la place d'envoi attendue est donnée à ces connexions.
  void reveiller(const std::vector<Id>& ids);
  // Connexion fermée : rend sa place (prend le verrou).
  void oublier(Id id);
  // Une connexion n'est plus : après une rafale, quand presque plus aucune ne vit, la mémoire libérée
  // revient au système.
  void partie();
};

class Connexion : public std::enable_shared_from_this<Connexion> {
 public:
  Connexion(Boucle& b, tcp::socket s, std::string pair, Id id);
  ~Connexion();

  // Les méthodes publiques passent par la boucle de la connexion.
  void poster(void (Connexion::*methode)());

  void demarrer();

  // Le serveur est plein : la place est déjà rendue au registre. Rien d'écrit encore : 503.
  void ceder();

  // Nouvelle connexion sans place : 503 tout de suite.
  void refuserPlein() { repondreSature(); }

  // La place d'envoi attendue est donnée.
  void envoyerEnfin();

  void fermerSiEnTete();
  void fermerPourArret() { fermer(); }

  // `brutale` : remise à zéro, ce que le pair n'a pas lu est jeté par le système.
  void fermer(bool brutale = false);

 private:
  enum class Phase { Tete, Corps, Traitement, Attente, Ecriture, Vidage, Sursis };

  // Une seule échéance à la fois ; un rappel périmé est reconnu à sa génération.
  void armer(Instant echeance);
  void desarmer();

  // Étape suivante, annoncée au registre (qui s'en sert pour choisir qui cède sa place).
  void passer(Phase p, EtapeConnexion e);
  void compter(std::uint64_t octets);
  // Au moins `debitMin` octets par seconde après la grâce, depuis le début de l'étape.
  Instant echeanceDebit() const;

  void echeance();

  void lire();

  void recu(boost::system::error_code ec, std::size_t n);

  void teteLue();

  void traiter();

  void repondre(ReponseHttp r);

  void repondreSature();

  void envoyer();

  // Écrit tant que la socket accepte : les morceaux en mémoire d'un bloc, les longs textes partagés
  // depuis leur miroir ; socket pleine, attend qu'elle se vide.
  void ecrireSuite();

  // Requête lue en entier et réponse déjà reçue par le pair : fermée tout de suite. Sinon, fermeture
  // en douceur : ce que le pair envoie encore (un corps refusé) est lu et jeté, pour que la fermeture
  // ne le remette pas à zéro avant qu'il ait lu la réponse ; et ce qu'il n'a pas encore reçu reste
  // sous le débit minimal.
  void ecrit();

  std::size_t remis();

  // Le débit minimal vaut pour ce que le pair a reçu (acquitté), pas pour ce que le système garde
  // dans ses tampons : un lecteur qui ne lit rien est coupé après la grâce, quelle que soit la taille.
  void surveillerRemise(std::optional<std::size_t> dejaRemis = std::nullopt);

  // Détruit en dernier : la mémoire de la connexion est déjà libérée quand il annonce son départ.
  struct Depart {
    Boucle& b;
    ~Depart() { b.partie(); }
  };
  Depart depart_;
  Boucle& b_;
  tcp::socket socket_;
  asio::steady_timer delai_;
  const std::string pair_;
  const Id id_;
  std::uint64_t generation_ = 0;
  Phase phase_ = Phase::Tete;
  bool ferme_ = false;
  bool sursis_ = false;  // sans place : n'écrit plus qu'un 503
  bool requeteEntiere_ = false;  // corps annoncé reçu en entier : rien ne reste à lire
  Instant debutPhase_{};
  std::uint64_t octetsPhase_ = 0;  // reçus (tête, corps) ou remis au pair (écriture)
  AnalyseurRequete analyseur_;
  std::array<char, 16384> tampon_;
  std::string session_;  // jeton de la requête : les envois lourds sont comptés par session
  struct Segment {
    std::string_view octets;  // vide pour un segment envoyé depuis son miroir
    std::size_t taille = 0;
    std::shared_ptr<const Miroir> miroir;  // envoyé depuis son miroir, sans recopie
  };
  ReponseHttp reponse_;
  std::string tete_;
  std::vector<Segment> segments_;
  std::size_t segment_ = 0, decalage_ = 0;
  std::size_t total_ = 0;
  std::size_t ecrits_ = 0;
  Instant finVidage_{};
  bool envoiLourd_ = false;  // tient une place d'envoi lourd jusqu'à la remise au pair
  // Requête sans corps gardée : une réponse lourde qui attend sa place est oubliée, puis recalculée
  // quand la place vient. L'attente ne retient ainsi aucune copie (l'instantané d'une révision passée
  // vivrait sinon autant que la file).
  std::optional<RequeteHttp> requeteGardee_;
  bool aRecalculer_ = false;
  bool placeDonnee_ = false;
  std::chrono::microseconds pasRemise_{500};
};

}  // namespace nakori::lan::reseau
