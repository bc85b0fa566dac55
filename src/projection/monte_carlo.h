#pragma once
// Monte Carlo de la projection : pour chaque chemin, un rendement par année tiré de la
// loi normale N(rendement, volatilité), plancher −100 % ; pendant cette année le capital
// suit, mois par mois et versement en fin de mois, C ← C·(1 + R/12) + E (la convention de
// projection.h : à volatilité nulle, chaque chemin refait la forme fermée).
// Résultats :
// - probabilité d'atteindre la cible = part des chemins dont le capital final ≥ cible ;
// - à chaque point annuel (projection.h, nombrePoints) les centiles 10, 50 et 90 du capital
//   nominal, par rang le plus proche : la valeur de rang ⌈p·N⌉ des N chemins triés, arrondie.
// Pas d'allocation : l'appelant fournit `travail` (chemins × nombrePoints(mois) doubles).
#include <stdint.h>

#include "projection/projection.h"

namespace nakori::projection {

inline constexpr int kCheminsParDefaut = 10000;
inline constexpr int kCheminsMax = 100000;

struct ResultatMonteCarlo {
  bool ok = false;     // faux : paramètres hors limites (chemins ≤ 0 ou > kCheminsMax)
  double probabilite = 0;  // 0 à 1
  int points = 0;
};

// p10, p50 et p90 ont chacun nombrePoints(s.mois) places.
ResultatMonteCarlo simulerMonteCarlo(const Situation& s, const Hypotheses& h, int chemins, uint64_t graine,
                                     double* travail, double* p10, double* p50, double* p90);

}  // namespace nakori::projection
