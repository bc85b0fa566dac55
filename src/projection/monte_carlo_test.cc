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
  std::vector<double> c;  // six centiles × kPointsMax
  const double* p10() const { return c.data(); }
  const double* p50() const { return c.data() + kPointsMax; }
  const double* p90() const { return c.data() + 2 * kPointsMax; }
  const double* p50Reel() const { return c.data() + 4 * kPointsMax; }
};

Sortie simuler(const Situation& s, const Hypotheses& h, int chemins, uint64_t graine) {
  Sortie o{{}, std::vector<double>(6 * kPointsMax)};
  std::vector<double> travail(static_cast<std::size_t>(chemins) * (kPointsMax + 1));
  double* c = o.c.data();
  o.r = simulerMonteCarlo(s, h, chemins, graine, travail.data(),
                          {c, c + kPointsMax, c + 2 * kPointsMax, c + 3 * kPointsMax, c + 4 * kPointsMax,
                           c + 5 * kPointsMax});
  return o;
}

const std::vector<double> kEpargne(kVersementsMax, 150000);
Situation plan(int mois = 245, int retraite = 300, double budget = 650000) {
  return Situation{85000000, 21500000, kEpargne.data(), kVersementsMax, budget, 145000, 650000, mois, retraite, false};
}

// Volatilité nulle, sur les deux phases : chaque chemin est la forme déterministe, et le capital
// à la date cible est la forme fermée VC ; l'épuisement tombe au mois de la forme déterministe.
TEST(ProjectionMonteCarlo, VolatiliteNulleEgaleLaFormeFermee) {
  for (double rendement : {0.0, 0.05, -0.02}) {
    SCOPED_TRACE(rendement);
    const Hypotheses h{rendement, 0.03, 0.0};
    const Situation s = plan();
    const auto o = simuler(s, h, 500, 7);
    ASSERT_TRUE(o.r.ok);
    std::vector<double> nominal(kPointsMax), reel(kPointsMax);
    courbeDeterministe(s, h, nominal.data(), reel.data());
    for (int k = 0; k < o.r.points; ++k) {
      EXPECT_EQ(o.p10()[k], nominal[k]) << k;
      EXPECT_EQ(o.p90()[k], nominal[k]) << k;
      EXPECT_EQ(o.p50Reel()[k], reel[k]) << k;
    }
    const auto p = projeter(s, h);
    EXPECT_NEAR(o.p50()[21], valeurAcquise(s.capitalActuel, 150000, tauxMensuel(rendement), 245), 1.0);
    EXPECT_EQ(o.r.atteints, p.cibleAtteinte ? 500 : 0);
    EXPECT_EQ(o.r.durables, p.dure ? 500 : 0);
    EXPECT_EQ(o.r.epuisementP10, p.moisEpuisement);
    EXPECT_EQ(o.r.epuisementP50, p.moisEpuisement);
  }
}

// Retrait exactement soutenable (forme fermée de la rente indexée) : le capital dure jusqu'au
// bout ; un franc de plus par mois, il s'épuise au dernier mois, pour la simulation comme pour
// la forme déterministe.
TEST(ProjectionMonteCarlo, FrontiereDeLaRenteMemeRegle) {
  const Hypotheses h{0.06, 0.02, 0.0};
  Situation s = plan(120, 240, 0);
  s.revenusGarantis = 0;
  const auto rente = projeter(s, h).renteReelle;  // arrondie : au plus un demi-franc sous la rente exacte
  ASSERT_GT(rente, 0);
  s.budgetMensuel = rente;
  auto o = simuler(s, h, 50, 3);
  auto p = projeter(s, h);
  EXPECT_TRUE(p.dure);
  EXPECT_EQ(o.r.durables, 50);
  s.budgetMensuel = rente + 1;
  o = simuler(s, h, 50, 3);
  p = projeter(s, h);
  EXPECT_EQ(p.moisEpuisement, 240);
  EXPECT_EQ(o.r.durables, 0);
  EXPECT_EQ(o.r.epuisementP50, 240);
}

TEST(ProjectionMonteCarlo, GraineFixeResultatReproductible) {
  const Hypotheses h{0.05, 0.03, 0.12};
  const Situation s = plan();
  const auto a = simuler(s, h, kCheminsParDefaut, 42);
  const auto b = simuler(s, h, kCheminsParDefaut, 42);
  const auto c = simuler(s, h, kCheminsParDefaut, 43);
  EXPECT_EQ(a.c, b.c);
  EXPECT_EQ(a.r.atteints, b.r.atteints);
  EXPECT_EQ(a.r.durables, b.r.durables);
  EXPECT_NE(a.c, c.c);
  // bande ordonnée, plus large à la date cible qu'à cinq ans ; probabilités strictement entre 0 et 1 ;
  // l'épuisement P10 vient avant la médiane
  for (int k = 0; k < a.r.points; ++k) {
    EXPECT_LE(a.p10()[k], a.p50()[k]);
    EXPECT_LE(a.p50()[k], a.p90()[k]);
  }
  EXPECT_GT(a.p90()[21] - a.p10()[21], a.p90()[5] - a.p10()[5]);
  // médiane à la date cible proche de la forme fermée (rendements tirés autour de la moyenne)
  EXPECT_NEAR(a.p50()[21] / projeter(s, h).capitalNominal, 1.0, 0.05);
  EXPECT_GT(a.r.atteints, 500);
  EXPECT_LT(a.r.atteints, 9500);
  EXPECT_GT(a.r.durables, 500);
  EXPECT_LT(a.r.durables, 9500);
  ASSERT_NE(a.r.epuisementP10, kJamais);
  EXPECT_TRUE(a.r.epuisementP50 == kJamais || a.r.epuisementP10 <= a.r.epuisementP50);
}

// Effort probable : l'ajouter chaque mois jusqu'à la date cible fait durer 80 % des chemins
// (mêmes tirages), au franc près. À volatilité nulle : l'effort déterministe.
TEST(ProjectionMonteCarlo, EffortProbableAtteintLaProbabiliteVisee) {
  std::vector<double> v(kVersementsMax, 50000);
  Situation s{85000000, 21500000, v.data(), kVersementsMax, 650000, 145000, 650000, 240, 300, false};
  const Hypotheses h{0.05, 0.03, 0.12};
  const int chemins = 2000;
  const auto o = simuler(s, h, chemins, 11);
  ASSERT_TRUE(o.r.ok);
  ASSERT_LT(o.r.durables, 1600);
  const double e = o.r.effortProbable;
  ASSERT_GT(e, projeter(s, h).effortDurer);  // plus que l'effort au rendement moyen
  for (int k = 0; k < 240; ++k) v[k] = 50000 + e + 1;
  EXPECT_GE(simuler(s, h, chemins, 11).r.durables, 1600);
  for (int k = 0; k < 240; ++k) v[k] = 50000 + e - 1;
  EXPECT_LT(simuler(s, h, chemins, 11).r.durables, 1600);
  for (int k = 0; k < 240; ++k) v[k] = 50000;
  EXPECT_EQ(simuler(s, Hypotheses{0.05, 0.03, 0}, 10, 1).r.effortProbable, projeter(s, h).effortDurer);
  // sans mois d'épargne, aucun versement n'y peut rien : saturé
  s.mois = 0;
  EXPECT_EQ(simuler(s, h, 100, 1).r.effortProbable, kMontantMax);
}

// Centile par rang le plus proche : sur 10 chemins, P10 est le 1er, P50 le 5e, P90 le 9e.
TEST(ProjectionMonteCarlo, CentilesParRang) {
  const Situation s{1, 100, nullptr, 0, 0, 0, 0, 12, 0, false};
  const Hypotheses h{0.0, 0.0, 0.3};
  const auto o = simuler(s, h, 10, 3);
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
  EXPECT_EQ(o.p10()[1], arrondirMontant(finals[0]));
  EXPECT_EQ(o.p50()[1], arrondirMontant(finals[4]));
  EXPECT_EQ(o.p90()[1], arrondirMontant(finals[8]));
}

TEST(ProjectionMonteCarlo, ParametresHorsLimites) {
  const Hypotheses h;
  EXPECT_FALSE(simuler(plan(), h, 0, 1).r.ok);
  EXPECT_FALSE(simuler(plan(kMoisMax + 1), h, 10, 1).r.ok);
  const Situation passe{100, 50, nullptr, 0, 0, 0, 0, -3, 0, false};
  const auto o = simuler(passe, h, 100, 1);
  ASSERT_TRUE(o.r.ok);
  EXPECT_EQ(o.r.points, 1);
  EXPECT_EQ(o.p50()[0], 50);
  EXPECT_EQ(o.r.atteints, 0);
  EXPECT_EQ(o.r.durables, 100);
}

}  // namespace
}  // namespace nakori::projection
