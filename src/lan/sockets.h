#pragma once
// Sockets du système : le seul endroit du serveur qui les appelle (POSIX aujourd'hui).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "lan/flux.h"

namespace nakori::lan {

struct OuvertureEcouteur {
  enum class Echec { Aucun, Ouverture, Adresse, Configuration };
  std::unique_ptr<Ecouteur> ecouteur;
  Echec echec = Echec::Aucun;
  std::string erreur;  // description du système
};

// Écoute TCP sur 0.0.0.0:port (0 : port libre choisi par le système), non bloquante.
// Chaque connexion acceptée est bloquante, avec 5 s de délai en lecture et en écriture.
OuvertureEcouteur ouvrirEcouteur(std::uint16_t port);

// Adresse locale IPv4 (ordre réseau) que le système choisirait pour joindre `ip:port`, par une
// socket UDP « connectée » sans rien envoyer.
std::optional<std::uint32_t> adresseLocaleVers(std::uint32_t ip, std::uint16_t port);

}  // namespace nakori::lan
