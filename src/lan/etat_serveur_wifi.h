#pragma once
// État du serveur Wi-Fi local : un par processus, partagé par les commandes et les fils du serveur.
// Tout se lit et s'écrit sous `verrou`, sauf `running` (atomique).
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>

#include "contenu/contenu_embarque.h"
#include "lan/horloge.h"
#include "lan/limiteur_tentatives.h"
#include "lan/pool_connexions.h"
#include "systeme/environnement.h"

namespace nakori::lan {

// Compte des fils d'acceptation encore vivants ; l'état attend qu'il tombe à zéro avant de disparaître.
class SuiviFils {
 public:
  void entrer();
  void sortir();
  void attendreTous();

 private:
  std::mutex m_;
  std::condition_variable cv_;
  std::size_t fils_ = 0;
};

inline constexpr std::size_t kConnexionsMax = 64;

struct EtatServeurWifi {
  explicit EtatServeurWifi(Environnement env = {}, Horloge horloge = horlogeSysteme());
  ~EtatServeurWifi();  // arrête le serveur et attend ses fils
  EtatServeurWifi(const EtatServeurWifi&) = delete;
  EtatServeurWifi& operator=(const EtatServeurWifi&) = delete;

  // Contenu embarqué servi aux appareils secondaires (donné une fois le contexte construit).
  void fixerContenu(std::shared_ptr<const ContenuEmbarque> contenu);

  std::mutex verrou;
  std::atomic<bool> running{false};

  // --- sous verrou ---
  std::string app_nom = "NAKORI";
  std::string app_version = "1.2.0";
  std::string identifiant_paquet = "com.nakori.app";
  std::optional<boost::json::object> structure;
  boost::json::array comptes, invitations, tombstones, sessions, pending;
  boost::json::object tables;
  std::deque<std::string> applied_op_uuids;
  std::string ip = "127.0.0.1";
  std::uint16_t port = 47820;
  std::uint64_t revision = 0;
  bool comptes_modifies = false;
  bool invitations_modifiees = false;

  LimiteurTentatives tentatives;
  std::shared_ptr<const ContenuEmbarque> contenu;
  std::shared_ptr<const std::string> pageMarquee;  // calculée une fois par contenu
  // Tables et marques de suppression déjà sérialisées ; remises à zéro à chaque changement.
  std::shared_ptr<const std::string> tablesSerialisees, tombstonesSerialises;
  void donneesModifiees() {
    tablesSerialisees.reset();
    tombstonesSerialises.reset();
  }

  const Environnement env;
  const Horloge horloge;
  std::int64_t maintenant() const { return horloge(); }

  // --- fils du serveur ---
  std::atomic<std::uint64_t> generation{0};  // chaque démarrage a la sienne : un arrêt vaut pour elle seule
  SuiviFils fils;
  // Dernier membre : détruit en premier, il attend les connexions en cours avant que l'état disparaisse.
  PoolConnexions connexions;
};

// StatutServeurWifi (appelant sous verrou).
boost::json::object statutServeurWifi(const EtatServeurWifi& etat);

}  // namespace nakori::lan
