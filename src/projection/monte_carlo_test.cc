#include "projection/monte_carlo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "projection/hasard.h"
#include "projection/mathematiques.h"

namespace nakori::projection {
namespace {

struct Sortie {
  ResultatMonteCarlo r;
  std::vector<double> p10, p50, p90;
};

Sortie simuler(const Situation& s, const Hypotheses& h, int chemins, uint64_t graine) {
  const int points = nombrePoints(s.mois);
  Sortie o{{}, std::vector<double>(points), std::vector<double>(points), std::vector<double>(points)};
  std::vector<double> travail(static_cast<std::size_t>(chemins) * points);
  o.r = simulerMonteCarlo(s, h, chemins, graine, travail.data(), o.p10.data(), o.p50.data(), o.p90.data());
  return o;
}

const Situation kPlan{85000000, 21500000, 150000, 0, 0, 245};

// Volatilité nulle : chaque chemin est la forme fermée, les trois centiles sont la courbe.
TEST(ProjectionMonteCarlo, VolatiliteNulleEgaleLaFormeFermee) {
  for (double rendement : {0.0, 0.05, -0.02}) {
    const Hypotheses h{rendement, 0.03, 0.0, 20};
    const auto o = simuler(kPlan, h, 500, 7);
    ASSERT_TRUE(o.r.ok);
    std::vector<double> courbe(nombrePoints(kPlan.mois));
    courbeDeterministe(kPlan, h, courbe.data());
    EXPECT_EQ(o.p10, courbe) << rendement;
    EXPECT_EQ(o.p50, courbe) << rendement;
    EXPECT_EQ(o.p90, courbe) << rendement;
    EXPECT_EQ(o.r.probabilite, projeter(kPlan, h).cibleAtteinte ? 1.0 : 0.0) << rendement;
  }
}

TEST(ProjectionMonteCarlo, GraineFixeResultatReproductible) {
  const Hypotheses h{0.05, 0.03, 0.12, 20};
  const auto a = simuler(kPlan, h, kCheminsParDefaut, 42);
  const auto b = simuler(kPlan, h, kCheminsParDefaut, 42);
  const auto c = simuler(kPlan, h, kCheminsParDefaut, 43);
  EXPECT_EQ(a.p50, b.p50);
  EXPECT_EQ(a.r.probabilite, b.r.probabilite);
  EXPECT_NE(a.p90, c.p90);
  // Bande ordonnée, qui s'élargit avec le temps ; médiane proche de la forme fermée
  // (rendements tirés autour de la moyenne) et probabilité strictement entre 0 et 1.
  for (std::size_t k = 0; k < a.p50.size(); ++k) {
    EXPECT_LE(a.p10[k], a.p50[k]);
    EXPECT_LE(a.p50[k], a.p90[k]);
  }
  EXPECT_GT(a.p90.back() - a.p10.back(), a.p90[5] - a.p10[5]);
  const double ferme = projeter(kPlan, h).capitalNominal;
  EXPECT_NEAR(a.p50.back() / ferme, 1.0, 0.05);
  EXPECT_GT(a.r.probabilite, 0.05);
  EXPECT_LT(a.r.probabilite, 0.95);
}

// Centile par rang le plus proche : sur 10 chemins, P10 est le 1er, P50 le 5e, P90 le 9e.
TEST(ProjectionMonteCarlo, CentilesParRang) {
  const Situation s{1, 100, 0, 0, 0, 12};
  const Hypotheses h{0.0, 0.0, 0.3, 20};
  const auto o = simuler(s, h, 10, 3);
  // Chaque chemin : 100 × (1 + R/12)^12 ; on retrouve les rangs en rejouant les tirages.
  std::vector<double> finals;
  Hasard hasard(3);
  for (int c = 0; c < 10; ++c) {
    double r = 0.3 * hasard.normale();
    if (r < -1) r = -1;
    double capital = 100;
    for (int m = 0; m < 12; ++m) capital = capital * (1 + r / 12);
    finals.push_back(capital);
  }
  std::sort(finals.begin(), finals.end());
  EXPECT_EQ(o.p10.back(), arrondirMontant(finals[0]));
  EXPECT_EQ(o.p50.back(), arrondirMontant(finals[4]));
  EXPECT_EQ(o.p90.back(), arrondirMontant(finals[8]));
}

TEST(ProjectionMonteCarlo, ParametresHorsLimites) {
  const Hypotheses h;
  EXPECT_FALSE(simuler(kPlan, h, 0, 1).r.ok);
  const Situation passe{100, 50, 10, 0, 0, -3};
  const auto o = simuler(passe, h, 100, 1);
  ASSERT_TRUE(o.r.ok);
  EXPECT_EQ(o.r.points, 1);
  EXPECT_EQ(o.p50[0], 50);
  EXPECT_EQ(o.r.probabilite, 0.0);
}

}  // namespace
}  // namespace nakori::projection
