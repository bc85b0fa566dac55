#pragma once
// Interface d'entrée-sortie du serveur : une connexion (flux) et un écouteur.
// Les sockets du système vivent derrière elle (sockets_posix.cc) ; l'analyse, le routage et le
// protocole se testent et se fuzzent sans réseau.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace nakori::lan {

class Flux {
 public:
  virtual ~Flux() = default;
  // Au plus `taille` octets : > 0 lus, 0 fin du flux, < 0 erreur ou délai dépassé.
  virtual std::ptrdiff_t lire(char* tampon, std::size_t taille) = 0;
  // Écrit tout ou échoue (false) ; les échecs d'écriture ne sont jamais signalés au pair.
  virtual bool ecrire(std::string_view octets) = 0;
  // Adresse du pair (sans port), pour limiter les tentatives de connexion.
  virtual std::string adressePair() const = 0;
};

class Ecouteur {
 public:
  virtual ~Ecouteur() = default;
  // Attend au plus `attenteMs` une connexion ; rien quand aucune n'arrive (ou après une erreur).
  virtual std::unique_ptr<Flux> accepter(int attenteMs) = 0;
  virtual std::uint16_t port() const = 0;
};

}  // namespace nakori::lan
