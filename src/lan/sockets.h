#pragma once
// Sockets du système : le seul endroit du serveur qui les touche (Boost.Asio : epoll ici, IOCP sous
// Windows). Une boucle d'événements sert toutes les connexions ; une connexion lente ou muette ne
// coûte ni fil ni travail, seulement sa place dans les bornes de LimitesConnexions.
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "lan/registre_connexions.h"
#include "lan/service_requetes.h"

namespace nakori::lan {

class Ecouteur {
 public:
  virtual ~Ecouteur() = default;  // ferme tout, attend ses fils
  virtual std::uint16_t port() const = 0;
  // Sert les connexions sur ses propres fils (la boucle, des travailleurs) jusqu'à l'arrêt.
  virtual void servir(std::shared_ptr<ServiceRequetes> service) = 0;
  // Ferme l'écoute et les connexions encore dans leur tête ; les requêtes déjà lues vont à leur terme.
  virtual void arreter() = 0;
  // Arrêté et sans plus aucune connexion.
  virtual bool termine() const = 0;
};

struct OuvertureEcouteur {
  enum class Echec { Aucun, Ouverture, Adresse, Configuration };
  std::unique_ptr<Ecouteur> ecouteur;
  Echec echec = Echec::Aucun;
  std::string erreur;  // description du système
};

// Écoute TCP sur 0.0.0.0:port (0 : port libre choisi par le système), non bloquante.
OuvertureEcouteur ouvrirEcouteur(std::uint16_t port, const LimitesConnexions& limites = {});

// Adresse locale IPv4 (ordre réseau) que le système choisirait pour joindre `ip:port`, par une
// socket UDP « connectée » sans rien envoyer.
std::optional<std::uint32_t> adresseLocaleVers(std::uint32_t ip, std::uint16_t port);

}  // namespace nakori::lan
