#pragma once
// Monte Carlo des deux phases : pour chaque chemin, un rendement par année (mois 1, 13, 25…)
// tiré de la loi normale N(rendement, volatilité), plancher −100 %, puis le parcours mensuel de
// parcours.h, celui de la forme déterministe : à volatilité nulle, chaque chemin la refait.
// Résultats :
// - chemins qui atteignent la cible (capital réel à la date cible, règle cibleAtteinte) ;
// - chemins dont le capital dure toute la retraite (règle epuise) ;
// - mois de retraite à l'épuisement, centiles 10 et 50 (kJamais : le capital dure à ce centile) ;
// - effort probable : versement mensuel ajouté jusqu'à la date cible qui fait durer au moins
//   kProbabiliteVisee des chemins (mêmes tirages) : le centile de l'effort de chaque chemin
//   (parcours.h), arrondi au franc ; kMontantMax sans mois d'épargne ;
// - à chaque point (moisDesPoints) les centiles 10, 50 et 90 du capital, nominal et réel.
// Centiles par rang le plus proche : la valeur de rang ⌈p·N⌉ des N chemins triés, arrondie.
// Pas d'allocation : l'appelant fournit `travail` (chemins × (kPointsMax + 1) doubles ; les
// points d'une projection valide n'en prennent jamais plus de kPointsMax − 1).
#include <stdint.h>

#include "projection/projection.h"

namespace nakori::projection {

inline constexpr int kCheminsParDefaut = 10000;
inline constexpr int kCheminsMax = 100000;
inline constexpr double kProbabiliteVisee = 0.80;

struct ResultatMonteCarlo {
  bool ok = false;  // faux : paramètres hors limites
  int chemins = 0;
  int atteints = 0;  // cible atteinte à la date cible
  int durables = 0;  // capital qui dure jusqu'à la fin
  int epuisementP10 = kJamais;
  int epuisementP50 = kJamais;
  double effortProbable = 0;  // pour kProbabiliteVisee des chemins
  int points = 0;
};

struct CentilesMonteCarlo {
  double* p10;  // nominal, kPointsMax places chacun
  double* p50;
  double* p90;
  double* p10Reel;
  double* p50Reel;
  double* p90Reel;
};

ResultatMonteCarlo simulerMonteCarlo(const Situation& s, const Hypotheses& h, int chemins, uint64_t graine,
                                     double* travail, const CentilesMonteCarlo& sortie);

}  // namespace nakori::projection
