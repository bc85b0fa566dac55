#pragma once
// Une connexion vue comme un flux bloquant d'octets : les tests et le fuzzing passent par un flux en
// mémoire (flux_memoire.h) ; la boucle réseau (sockets.h) nourrit les mêmes étapes de ses événements.
#include <cstddef>
#include <cstdint>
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


}  // namespace nakori::lan
