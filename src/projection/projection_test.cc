#include "projection/projection.h"

#include <gtest/gtest.h>

#include <vector>

namespace nakori::projection {
namespace {

// Valeurs des exemples de la documentation d'un tableur (VC, VPM, NPM, type 0 : fin de période).
TEST(ProjectionFormesFermees, ValeursDuTableur) {
  EXPECT_NEAR(valeurAcquise(0, 1000, 0.12 / 12, 12), 12682.50, 0.005);       // VC(1 %; 12; -1000)
  EXPECT_NEAR(versementPourCible(0, 50000, 0.06 / 12, 18 * 12), 129.08, 0.005);  // VPM(0,5 %; 216; 0; 50000)
  EXPECT_NEAR(renteSoutenable(10000, 0.08 / 12, 10), 1037.03, 0.005);        // VPM(8 %/12; 10; 10000)
  EXPECT_NEAR(moisPourCible(1000, 100, 0.12 / 12, 10000), 60.0821, 0.00005);  // NPM(1 %; -100; -1000; 10000)
}

TEST(ProjectionFormesFermees, TauxNulEtCasDegeneres) {
  EXPECT_EQ(valeurAcquise(1000, 100, 0, 12), 2200);
  EXPECT_EQ(versementPourCible(1000, 2200, 0, 12), 100);
  EXPECT_EQ(moisPourCible(1000, 100, 0, 2200), 12);
  EXPECT_EQ(renteSoutenable(2400, 0, 24), 100);
  EXPECT_EQ(valeurAcquise(1000, 100, 0.01, 0), 1000);   // aucun mois : capital inchangé
  EXPECT_EQ(versementPourCible(5000, 1000, 0.01, 12), 0);  // cible déjà dépassée
  EXPECT_LT(moisPourCible(1000, 0, 0, 2000), 0);           // ni épargne ni rendement : jamais
  EXPECT_LT(moisPourCible(1000, 0, -0.01, 2000), 0);       // capital qui fond : jamais
  EXPECT_EQ(renteSoutenable(0, 0.01, 120), 0);
}

// Attendus calculés à part en décimal à 60 chiffres (mêmes conventions), arrondis moitié vers le haut.
struct CasProjection {
  const char* nom;
  Situation s;
  Hypotheses h;
  double nominal, reel, ecart;
  int pourcentage;
  double requise, effort;
  int moisCible;
  double renteNominale, renteReelle, solde;
  bool depassee, atteinte;
};

TEST(ProjectionRetraite, TableDeCas) {
  const CasProjection cas[] = {
      {"plan type", {85000000, 21500000, 50000, 145000, 95000, 240}, {0.05, 0.03, 0.1, 20},
       78873450, 43670317, 6126550, 93, 64905, 14905, 256, 520530, 288205, 338205, false, false},
      {"taux nul", {10000000, 1000000, 100000, 0, 0, 60}, {0, 0, 0.1, 20},
       7000000, 7000000, 3000000, 70, 150000, 50000, 90, 29167, 29167, 29167, false, false},
      {"cible déjà atteinte", {85000000, 90000000, 0, 0, 300000, 120}, {0.04, 0.02, 0.1, 25},
       134174941, 110070185, 0, 158, 0, 0, 0, 708225, 580991, 280991, false, true},
      {"date cible passée", {18000000, 5200000, 20000, 0, 0, -5}, {0.05, 0.03, 0.1, 20},
       5200000, 5200000, 12800000, 29, 0, 0, 199, 34318, 34318, 34318, true, false},
      {"sans épargne", {20000000, 10000000, 0, 0, 0, 120}, {0.06, 0.03, 0.1, 15},
       18193967, 13538020, 1806033, 91, 11021, 11021, 139, 153531, 114242, 114242, false, false},
      {"ni épargne ni rendement", {20000000, 10000000, 0, 0, 0, 120}, {0, 0.03, 0.1, 15},
       10000000, 7440939, 10000000, 50, 83333, 83333, kJamais, 55556, 41339, 41339, false, false},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    const auto p = projeter(c.s, c.h);
    EXPECT_EQ(p.capitalNominal, c.nominal);
    EXPECT_EQ(p.capitalReel, c.reel);
    EXPECT_EQ(p.ecart, c.ecart);
    EXPECT_EQ(p.pourcentageAtteint, c.pourcentage);
    EXPECT_EQ(p.mensualiteRequise, c.requise);
    EXPECT_EQ(p.effortSupplementaire, c.effort);
    EXPECT_EQ(p.moisPourCible, c.moisCible);
    EXPECT_EQ(p.renteNominale, c.renteNominale);
    EXPECT_EQ(p.renteReelle, c.renteReelle);
    EXPECT_EQ(p.soldeBudget, c.solde);
    EXPECT_EQ(p.echeanceDepassee, c.depassee);
    EXPECT_EQ(p.cibleAtteinte, c.atteinte);
  }
}

// Verser la mensualité requise atteint la cible, à l'unité près.
TEST(ProjectionRetraite, LaMensualiteRequiseAtteintLaCible) {
  Situation s{85000000, 21500000, 50000, 0, 0, 240};
  const Hypotheses h{0.05, 0.03, 0.1, 20};
  const auto p = projeter(s, h);
  s.epargneMensuelle += p.effortSupplementaire;
  const auto apres = projeter(s, h);
  EXPECT_NEAR(apres.capitalNominal, s.capitalCible, 240);  // au plus une unité par versement arrondi
  EXPECT_EQ(apres.effortSupplementaire, 0);
}

TEST(ProjectionRetraite, MoisEntreDates) {
  const struct {
    int jr, mr, ar, jc, mc, ac, attendu;
  } cas[] = {
      {14, 12, 2026, 31, 12, 2046, 240}, {14, 12, 2026, 13, 12, 2046, 239}, {14, 12, 2026, 14, 12, 2026, 0},
      {31, 1, 2027, 28, 2, 2027, 0},     {14, 12, 2026, 1, 6, 2026, -6},     {1, 1, 2027, 1, 1, 2027, 0},
  };
  for (const auto& c : cas) EXPECT_EQ(moisEntre(c.jr, c.mr, c.ar, c.jc, c.mc, c.ac), c.attendu) << c.jc << "/" << c.mc;
}

TEST(ProjectionRetraite, PointsAnnuelsDeLaCourbe) {
  EXPECT_EQ(nombrePoints(240), 21);
  EXPECT_EQ(nombrePoints(245), 22);
  EXPECT_EQ(nombrePoints(0), 1);
  EXPECT_EQ(moisDuPoint(21, 245), 245);
  const Situation s{85000000, 21500000, 50000, 0, 0, 245};
  const Hypotheses h{0.05, 0.03, 0.1, 20};
  std::vector<double> courbe(nombrePoints(s.mois));
  courbeDeterministe(s, h, courbe.data());
  EXPECT_EQ(courbe.front(), 21500000);
  EXPECT_EQ(courbe.back(), projeter(s, h).capitalNominal);
  for (std::size_t k = 1; k < courbe.size(); ++k) EXPECT_GT(courbe[k], courbe[k - 1]);
}

}  // namespace
}  // namespace nakori::projection
