#pragma once
// Lecture d'une requête depuis des octets quelconques, avec les invariants que le fuzzing surveille.
// Partagé par la cible libFuzzer et la relecture du corpus dans les tests.
#include <cstddef>
#include <cstdint>
#include <string>

#include "lan/flux_memoire.h"
#include "lan/requete_http.h"

namespace nakori::lan {

// Vrai quand les invariants tiennent ; le premier octet choisit la taille des morceaux lus.
inline bool exercerRequete(const std::uint8_t* donnees, std::size_t taille) {
  const std::size_t morceau = taille ? 1 + donnees[0] * 17u : kMorceauLecture;
  FluxMemoire flux(std::string(reinterpret_cast<const char*>(donnees), taille), morceau);
  const auto r = lireRequete(flux);
  if (!r) return true;
  // Jamais plus que la tête permise plus un morceau, jamais un corps au-delà du plafond.
  return !r->methode.empty() && r->longueurDeclaree <= kCorpsMax &&
         r->corps.size() <= r->longueurDeclaree * 3 && flux.lus() <= kTeteMax + kMorceauLecture + kCorpsMax;
}

}  // namespace nakori::lan
