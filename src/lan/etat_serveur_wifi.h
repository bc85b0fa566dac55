#pragma once
// État du serveur Wi-Fi local : un par processus, partagé par les commandes et les fils du serveur.
// Tout se lit et s'écrit sous `verrou`, sauf `running` (atomique).
#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>

#include "contenu/contenu_embarque.h"
#include "lan/annulation.h"
#include "lan/comptes_publies.h"
#include "lan/horloge.h"
#include "lan/invitations_publiees.h"
#include "lan/limiteur_tentatives.h"
#include "lan/ecrivain_etat.h"
#include "lan/sockets.h"
#include "systeme/environnement.h"

namespace nakori::lan {


struct EtatServeurWifi {
  explicit EtatServeurWifi(Environnement env = {}, Horloge horloge = horlogeSysteme());
  ~EtatServeurWifi();  // arrête le serveur, attend ses fils et les écritures demandées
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
  // Premiers accès faits ici et pas encore revenus par un instantané, par id de compte.
  std::map<std::string, PremierAcces> premiersAcces;
  // Statuts d'invitation posés ici et pas encore revenus par un instantané, par code et création.
  std::map<std::string, StatutInvitation> statutsInvitations;
  // Changements et connexions acceptés que le fichier d'état ne garde pas encore, du plus ancien au
  // plus récent.
  std::deque<ChangementNonDurable> nonDurables;
  std::deque<ConnexionNonDurable> connexionsNonDurables;

  bool premierChargement = true;  // le fichier d'état n'a pas encore été relu par ce processus

  Freins freins;
  std::shared_ptr<const ContenuEmbarque> contenu;
  std::shared_ptr<const std::string> pageMarquee;  // calculée une fois par contenu
  // Tables et marques de suppression déjà sérialisées ; remises à zéro à chaque changement.
  std::shared_ptr<const std::string> tablesSerialisees, tombstonesSerialises;
  std::size_t tailleTablesPrecedente = 0;  // la sérialisation suivante est réservée à cette taille
  // Textes des tables encore en vie, toutes révisions confondues (le cache, les envois en cours).
  std::shared_ptr<std::atomic<std::size_t>> textesTablesVivants = std::make_shared<std::atomic<std::size_t>>(0);
  void donneesModifiees() {
    tablesSerialisees.reset();
    tombstonesSerialises.reset();
  }

  const Environnement env;
  const Horloge horloge;
  std::int64_t maintenant() const { return horloge(); }

  // Écritures groupées du fichier d'état (fil propre, démarré au premier besoin).
  EcrivainEtat ecrivain;
  // Écouteurs démarrés : le dernier est celui en service ; les précédents finissent leurs requêtes.
  std::vector<std::unique_ptr<Ecouteur>> ecouteurs;
};

// StatutServeurWifi (appelant sous verrou), avec `codes_refuses_minute`.
boost::json::object statutServeurWifi(const EtatServeurWifi& etat);

}  // namespace nakori::lan
