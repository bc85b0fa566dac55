/*
 * Tests the projection engine in two layers. First, the closed-form savings and annuity functions
 * are checked against spreadsheet values, near-zero rates and degenerate inputs. Then `projeter`
 * runs on a table of full situations, and every output field must equal, to the franc, values
 * computed independently. Property tests follow: feeding the computed efforts back into the
 * payments must reach the target or make the capital last. Saturation, the exact target boundary,
 * month counting between dates, date validity, curve sampling points and input limits are also
 * covered.
 */
#include "projection/projection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "projection/mathematiques.h"

namespace nakori::projection {
namespace {

// Valeurs des exemples de la documentation d'un tableur (VC, VPM, NPM, type 0 : fin de période).
TEST(ProjectionFormesFermees, ValeursDuTableur) {
  // 1000 paid at the end of each of 12 months at 1 % a month gives 1000 × (1.01^12 − 1) / 0.01 =
  // 12682.50, matching the spreadsheet future-value formula.
  EXPECT_NEAR(valeurAcquise(0, 1000, 0.12 / 12, 12), 12682.50, 0.005);       // VC(1 %; 12; -1000)
  EXPECT_NEAR(versementPourCible(0, 50000, 0.06 / 12, 18 * 12), 129.08, 0.005);  // VPM(0,5 %; 216; 0; 50000)
  EXPECT_NEAR(renteSoutenable(10000, 0.08 / 12, 10), 1037.03, 0.005);        // VPM(8 %/12; 10; 10000)
  // Starting from 1000 and adding 100 a month at 1 %, 10000 is reached after about 60.08 months;
  // the result is fractional, not rounded to whole months.
  EXPECT_NEAR(moisPourCible(1000, 100, 0.12 / 12, 10000), 60.0821, 0.00005);  // NPM(1 %; -100; -1000; 10000)
}

// Rente indexée : taux réel (1 + i)/(1 + π) − 1, non une rente nominale constante divisée par
// l'inflation. Attendus en décimal à 50 chiffres.
TEST(ProjectionFormesFermees, RenteIndexeeAuTauxReel) {
  // The expected value of `pi` equals 1.03^(1/12) − 1, a compounded monthly equivalent and not
  // 0.03 / 12 = 0.0025.
  const double i = tauxMensuel(0.05), pi = inflationMensuelle(0.03);
  EXPECT_NEAR(pi, 0.0024662697723036, 1e-16);
  const double r = tauxReel(i, pi);
  EXPECT_NEAR(r, 0.0016962135740979, 1e-16);
  EXPECT_NEAR(renteSoutenable(100000000, r, 240), 507564.24, 0.01);
  // The indexed annuity must equal the capital divided by the annuity factor at the same real rate
  // over 240 months.
  EXPECT_NEAR(100000000 / facteurRente(r, 240), 507564.24, 0.01);
  // rente nominale constante : 659 955,76 ; l'écart est celui de l'inflation sur vingt ans
  EXPECT_NEAR(renteSoutenable(100000000, i, 240), 659955.74, 0.01);
}

// Taux minuscules : ln(1 + i) et (1 + i)^n − 1 gardent leur précision (forme limite i → 0).
TEST(ProjectionFormesFermees, PetitsTauxSansPerteDePrecision) {
  for (double i : {1e-9, 1e-12, 1e-15}) {
    SCOPED_TRACE(i);
    // For small i, ((1 + i)^n − 1) / i ≈ n + i·n(n−1)/2. A naive evaluation would lose most digits
    // at 1e-15, so the 1e-13 relative tolerance only passes with a numerically stable form.
    EXPECT_NEAR(facteurVersements(i, 240) / (240 + i * 240 * 239 / 2), 1.0, 1e-13);
    EXPECT_NEAR(versementPourCible(0, 24000000, i, 240) / (24000000 / (240 + i * 240 * 239 / 2)), 1.0, 1e-13);
    // The present-value factor expands as n − i·n(n+1)/2 for small i. The sign is the reverse of
    // the accumulation factor.
    EXPECT_NEAR(facteurRente(i, 240) / (240 - i * 240 * 241 / 2), 1.0, 1e-13);
    // With no capital and 100000 a month, 24000000 takes 240 months. The looser 1e-6 tolerance
    // allows for the inverse computation.
    EXPECT_NEAR(moisPourCible(0, 100000, i, 24000000) / 240, 1.0, 1e-6);
  }
}

TEST(ProjectionFormesFermees, TauxNulEtCasDegeneres) {
  // At a zero rate, accumulation is plain addition: 1000 + 12 × 100 = 2200.
  EXPECT_EQ(valeurAcquise(1000, 100, 0, 12), 2200);
  EXPECT_EQ(versementPourCible(1000, 2200, 0, 12), 100);
  EXPECT_EQ(moisPourCible(1000, 100, 0, 2200), 12);
  EXPECT_EQ(renteSoutenable(2400, 0, 24), 100);
  EXPECT_EQ(valeurAcquise(1000, 100, 0.01, 0), 1000);
  // A capital already above the target needs no payment: the result is 0, never negative.
  EXPECT_EQ(versementPourCible(5000, 1000, 0.01, 12), 0);
  // With no payment and no positive growth, the target is never reached. This is reported as a
  // negative month count, here also for a negative rate.
  EXPECT_LT(moisPourCible(1000, 0, 0, 2000), 0);
  EXPECT_LT(moisPourCible(1000, 0, -0.01, 2000), 0);
  EXPECT_EQ(renteSoutenable(0, 0.01, 120), 0);
}

// Attendus d'une implémentation indépendante en décimal à 50 chiffres (mêmes conventions).
struct CasProjection {
  const char* nom;
  double cible, capital;
  std::vector<double> versements;
  double budget, garantis, vise;
  int mois, retraite;
  bool finFixe;
  double rendement, inflation;
  double nominal, reel, ecart;
  int pourcent;
  double effortCible;
  int moisCible;
  double renteReelle, renteNominale, requis, requisRente, effortDurer;
  int epuisement, retard;
  double solde, finalReel;
};

TEST(ProjectionRetraite, TableDeCas) {
  // Each of these schedules fills all kVersementsMax monthly slots with the same nominal payment.
  const std::vector<double> saisie(kVersementsMax, 125000), vingt(kVersementsMax, 20000), cent(kVersementsMax, 100000);
  // Months 1 and 2 are zero, month 3 carries a 5000000 lump sum, then 24 payments of 80000 follow.
  std::vector<double> unique{0, 0, 5000000};
  unique.insert(unique.end(), 24, 80000);
  // The last two rows, with a target month of −1 and of 0, expect identical figures. Nominal and
  // real capital equal the current capital, and no target effort is due.
  const CasProjection cas[] = {
      // le DAT de 5 000 000 est déjà versé : seule la dernière mensualité de 125 000 reste due
      {"contrats du plan VLR-2026-001", 85000000, 21500000, {125000}, 650000, 0, 650000, 240, 300, false, 0.05, 0.03,
       58659439, 32478309, 52521691, 38, 230784, 808, 138222, 250260, 152731802, 152731802, 528402, 53, kJamais,
       -511778, 0},
      {"épargne saisie 125 000", 85000000, 21500000, saisie, 650000, 0, 650000, 240, 300, false, 0.05, 0.03,
       109700975, 60738770, 24261230, 71, 106606, 374, 258494, 468020, 152731802, 152731802, 404224, 102, kJamais,
       -391506, 0},
      {"versement unique à 3 mois puis contrat", 20000000, 1000000, unique, 300000, 145000, 400000, 120, 240, false,
       0.06, 0.02, 14016571, 11498470, 8501530, 57, 63237, 286, 69748, 85163, 25552879, 42038607, 104542, 86, 240,
       -85252, 0},
      {"pension qui couvre le budget", 10000000, 2000000, std::vector<double>(60, 50000), 200000, 250000, 250000, 60,
       300, false, 0.04, 0.03, 5756942, 4965989, 5034011, 50, 88022, 870, 18801, 21849, 0, 0, 0, kJamais, 0, 68801,
       6436465},
      {"taux nul, sans inflation", 10000000, 1000000, cent, 50000, 0, 0, 60, 240, false, 0, 0, 7000000, 7000000,
       3000000, 70, 50000, 90, 29167, 29167, 12000000, 0, 83333, 141, 50, -20833, 0},
      {"sans épargne, fin fixe", 30000000, 10000000, {}, 150000, 40000, 200000, 120, 240, true, 0.05, 0.03, 16470095,
       12255297, 17744703, 41, 153574, 649, 62204, 83802, 21672134, 31523103, 81500, 124, 93, -47796, 0},
      {"date cible passée", 18000000, 5200000, vingt, 95000, 0, 250000, -1, 180, false, 0.05, 0.03, 5200000, 5200000,
       12800000, 29, 0, 403, 33547, 33630, 14725425, 38751119, 0, 58, kJamais, -61453, 0},
      {"moins d'un mois", 18000000, 5200000, vingt, 95000, 0, 250000, 0, 180, false, 0.05, 0.03, 5200000, 5200000,
       12800000, 29, 0, 403, 33547, 33630, 14725425, 38751119, 0, 58, kJamais, -61453, 0},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    Situation s;
    s.capitalCible = c.cible;
    s.capitalActuel = c.capital;
    s.versements = c.versements.data();
    s.nombreVersements = static_cast<int>(c.versements.size());
    s.budgetMensuel = c.budget;
    s.revenusGarantis = c.garantis;
    s.renteVisee = c.vise;
    s.mois = c.mois;
    s.moisRetraite = c.retraite;
    s.finFixe = c.finFixe;
    // The third assumption value, 0.1, is the same in every row.
    const Hypotheses h{c.rendement, c.inflation, 0.1};
    // ASSERT stops the current row if validation rejects it, so `projeter` is never run on invalid
    // input.
    ASSERT_TRUE(situationValide(s, h));
    const auto p = projeter(s, h);
    // Exact equality works because every amount in the table is a whole number of francs.
    EXPECT_EQ(p.capitalNominal, c.nominal);
    EXPECT_EQ(p.capitalReel, c.reel);
    EXPECT_EQ(p.ecart, c.ecart);
    EXPECT_EQ(p.pourcentageAtteint, c.pourcent);
    EXPECT_EQ(p.effortCible, c.effortCible);
    EXPECT_EQ(p.moisPourCible, c.moisCible);
    EXPECT_EQ(p.renteReelle, c.renteReelle);
    EXPECT_EQ(p.renteNominale, c.renteNominale);
    EXPECT_EQ(p.capitalRequis, c.requis);
    EXPECT_EQ(p.capitalRequisRente, c.requisRente);
    EXPECT_EQ(p.effortDurer, c.effortDurer);
    EXPECT_EQ(p.moisEpuisement, c.epuisement);
    EXPECT_EQ(p.retardPourDurer, c.retard);
    EXPECT_EQ(p.soldeMensuel, c.solde);
    EXPECT_EQ(p.capitalFinalReel, c.finalReel);
    // Only a negative month count marks the target date as passed; 0 does not.
    EXPECT_EQ(p.echeanceDepassee, c.mois < 0);
    // `dure` must be true exactly when the exhaustion month is the kJamais sentinel.
    EXPECT_EQ(p.dure, c.epuisement == kJamais);
  }
}

// Ajouter l'effort calculé fait atteindre la cible, et l'effort pour durer fait durer.
TEST(ProjectionRetraite, LesEffortsCalculesSuffisent) {
  std::vector<double> v(kVersementsMax, 50000);
  // `s` keeps `v.data()`. The loops below change `v` in place without resizing it, so each later
  // `projeter` call sees the new payments through the same pointer.
  Situation s{85000000, 21500000, v.data(), kVersementsMax, 400000, 100000, 500000, 240, 300, false};
  const Hypotheses h{0.05, 0.03, 0.1};
  const auto p = projeter(s, h);
  ASSERT_FALSE(p.cibleAtteinte);
  ASSERT_FALSE(p.dure);
  // Adding the computed effort to each of the 240 months before the target date must be enough.
  for (std::size_t k = 0; k < 240; ++k) v[k] = 50000 + p.effortCible;
  EXPECT_TRUE(projeter(s, h).cibleAtteinte);
  // Two francs less per month must fall short, so the effort is tight to within two francs.
  for (std::size_t k = 0; k < 240; ++k) v[k] = 50000 + p.effortCible - 2;
  EXPECT_FALSE(projeter(s, h).cibleAtteinte);
  for (std::size_t k = 0; k < 240; ++k) v[k] = 50000 + p.effortDurer;
  EXPECT_TRUE(projeter(s, h).dure);
  // partir plus tard du retard annoncé suffit, un mois plus tôt non
  for (std::size_t k = 0; k < v.size(); ++k) v[k] = 50000;
  ASSERT_GT(p.retardPourDurer, 0);
  // Delaying the target date by exactly `retardPourDurer` months makes the capital last; one month
  // less must not.
  s.mois = 240 + p.retardPourDurer;
  EXPECT_TRUE(projeter(s, h).dure);
  s.mois -= 1;
  EXPECT_FALSE(projeter(s, h).dure);
}

// Bornes : montants saturés (jamais négatifs par débordement), pourcentage borné.
TEST(ProjectionRetraite, MontantsEtPourcentageSatures) {
  // Amounts saturate at ±kMontantMax and NaN becomes 0. 9.3e18 lies just above the signed 64-bit
  // limit and must saturate rather than wrap.
  EXPECT_EQ(montant(1e30), kMontantMax);
  EXPECT_EQ(montant(-1e30), -kMontantMax);
  EXPECT_EQ(montant(std::nan("")), 0);
  EXPECT_EQ(montant(9.3e18), kMontantMax);
  EXPECT_EQ(pourcentage(1e12, 1), kPourcentageMax);  // 1e14 % : au-delà de 2^31
  EXPECT_EQ(pourcentage(214748.37, 1), kPourcentageMax);
  EXPECT_EQ(pourcentage(50, 100), 50);
  // A negative ratio is clamped to 0. A zero target counts as 100 %.
  EXPECT_EQ(pourcentage(-5, 100), 0);
  EXPECT_EQ(pourcentage(5, 0), 100);
  std::vector<double> v(kVersementsMax, 1e17);
  // Payments of 1e17 for 1200 months at 15 % overflow any real amount. The capital must come out
  // as kMontantMax, not as a negative wrapped value.
  Situation s{1, 5e18, v.data(), kVersementsMax, 0, 0, 0, 1200, 0, false};
  const auto p = projeter(s, Hypotheses{0.15, 0, 0});
  EXPECT_EQ(p.capitalNominal, kMontantMax);
  EXPECT_EQ(p.pourcentageAtteint, kPourcentageMax);
  EXPECT_TRUE(p.cibleAtteinte);
}

// Une seule règle à la frontière : capital exactement égal à la cible, atteinte.
TEST(ProjectionRetraite, CibleExactementAtteinte) {
  std::vector<double> v(12, 100);
  // At a zero rate, 1000 plus 12 × 100 gives exactly 2200. Equality counts as reached, and one
  // franc more does not.
  Situation s{2200, 1000, v.data(), 12, 0, 0, 0, 12, 0, false};
  EXPECT_TRUE(projeter(s, Hypotheses{0, 0, 0}).cibleAtteinte);
  s.capitalCible = 2201;
  EXPECT_FALSE(projeter(s, Hypotheses{0, 0, 0}).cibleAtteinte);
}

// Cible manquée de peu : jamais « 100 % » ni un effort de 0 franc ; effort d'une fraction de
// franc compté 1 franc. Cible atteinte : 100 % et aucun effort.
TEST(ProjectionRetraite, CibleManqueeDePeu) {
  std::vector<double> v(12, 100);
  const struct {
    double cible, rendement;
    bool atteinte;
    int pourcent;
    double effort;
  } cas[] = {
      {2201, 0, false, 99, 1},           // manque 1 franc sur 12 mois : 0,08 par mois
      {2200, 0, true, 100, 0},           // exactement atteinte
      {2210, 0, false, 99, 1},           // 99,5 % arrondi à 100 : tronqué
      {4400, 0, false, 50, 183},         // loin : 2200/12 = 183,33
      {2203, 0.001, false, 99, 1},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.cible);
    // For target 2210, 2200 / 2210 is 99.55 %, truncated to 99 so a missed target never shows 100.
    // For 4400, the missing 2200 over 12 months is 183.33 a month.
    Situation s{c.cible, 1000, v.data(), 12, 0, 0, 0, 12, 0, false};
    const auto p = projeter(s, Hypotheses{c.rendement, 0, 0});
    EXPECT_EQ(p.cibleAtteinte, c.atteinte);
    EXPECT_EQ(p.pourcentageAtteint, c.pourcent);
    EXPECT_EQ(p.effortCible, c.effort);
  }
  // Any positive fraction below one franc counts as 1. 183.5 gives 184, while the 183.33 case
  // above gives 183.
  EXPECT_EQ(effortEntier(0.2), 1);
  EXPECT_EQ(effortEntier(183.5), 184);
  EXPECT_EQ(effortEntier(0), 0);
  // An infinite effort saturates at kMontantMax.
  EXPECT_EQ(effortEntier(__builtin_inf()), kMontantMax);
}

// Effort pour durer : seuil exact du parcours ; à un franc près, il dure ou non.
TEST(ProjectionRetraite, EffortPourDurerAuFrancPres) {
  std::vector<double> v(kVersementsMax, 0);
  // With 1000000 of capital, no planned payments, a 20000 monthly budget, 60 months before the
  // target and 120 months of retirement, the capital runs out.
  Situation s{1, 1000000, v.data(), kVersementsMax, 20000, 0, 0, 60, 120, false};
  const Hypotheses h{0.04, 0.02, 0.1};
  const auto p = projeter(s, h);
  ASSERT_FALSE(p.dure);
  ASSERT_GT(p.effortDurer, 1);
  // One franc above `effortDurer` on each of the 60 months lasts, one franc below does not. The
  // returned value sits at the exact threshold.
  for (int k = 0; k < 60; ++k) v[k] = p.effortDurer + 1;
  EXPECT_TRUE(projeter(s, h).dure);
  for (int k = 0; k < 60; ++k) v[k] = p.effortDurer - 1;
  EXPECT_FALSE(projeter(s, h).dure);
}

// `moisEntre` counts whole months from the reference day to the target day. A target day of the
// month earlier than the reference day drops one month, so end-of-month targets in a shorter month
// can count 0. Any earlier target gives a negative count, at least −1.
TEST(ProjectionRetraite, MoisEntreDatesEtDatesValides) {
  const struct {
    int jr, mr, ar, jc, mc, ac, attendu;
  } cas[] = {
      {14, 12, 2026, 31, 12, 2046, 240}, {14, 12, 2026, 13, 12, 2046, 239}, {14, 12, 2026, 14, 12, 2026, 0},
      {14, 12, 2026, 31, 12, 2026, 0},   {31, 1, 2027, 28, 2, 2027, 0},     {14, 12, 2026, 1, 6, 2026, -6},
      {14, 12, 2026, 1, 12, 2026, -1},   {14, 12, 2026, 13, 12, 2026, -1},  {1, 1, 2027, 31, 12, 2026, -1},
  };
  for (const auto& c : cas) EXPECT_EQ(moisEntre(c.jr, c.mr, c.ar, c.jc, c.mc, c.ac), c.attendu) << c.jc << "/" << c.mc;
  EXPECT_FALSE(dateValide(31, 2, 2030));
  // A century year that is not a leap year rejects 29 February. A year past the accepted range is
  // rejected whatever the day.
  EXPECT_FALSE(dateValide(29, 2, 2100));
  EXPECT_TRUE(dateValide(29, 2, 2028));
  EXPECT_FALSE(dateValide(31, 4, 2030));
  EXPECT_FALSE(dateValide(1, 1, 2101));
  EXPECT_TRUE(dateValide(31, 12, 2046));
}

TEST(ProjectionRetraite, PointsDesCourbes) {
  int p[kPointsMax];
  const auto points = [&](int n, int m) { return std::vector<int>(p, p + moisDesPoints(n, m, p)); };
  // Points fall every 12 months up to the target month, plus the target month itself if it is not
  // a multiple of 12. They then continue every 12 months through retirement and end at target plus
  // retirement: 17 and 20 give 0, 12, 17, 24, 36, 37.
  EXPECT_EQ(points(24, 0), (std::vector<int>{0, 12, 24}));
  EXPECT_EQ(points(17, 0), (std::vector<int>{0, 12, 17}));
  EXPECT_EQ(points(17, 20), (std::vector<int>{0, 12, 17, 24, 36, 37}));
  EXPECT_EQ(points(24, 24), (std::vector<int>{0, 12, 24, 36, 48}));
  EXPECT_EQ(points(0, 0), (std::vector<int>{0}));
  // A negative target month is treated as 0 for sampling.
  EXPECT_EQ(points(-3, 12), (std::vector<int>{0, 12}));
  // The largest allowed horizon and retirement must fit in the kPointsMax buffer.
  EXPECT_LE(moisDesPoints(kMoisMax, kMoisRetraiteMax, p), kPointsMax);
  // courbe déterministe : part du capital, passe par le capital à la date cible, finit au capital final
  std::vector<double> v(kVersementsMax, 50000), nominal(kPointsMax), reel(kPointsMax);
  Situation s{85000000, 21500000, v.data(), kVersementsMax, 650000, 0, 0, 245, 300, false};
  const Hypotheses h{0.05, 0.03, 0.1};
  courbeDeterministe(s, h, nominal.data(), reel.data());
  const auto q = projeter(s, h);
  EXPECT_EQ(nominal[0], 21500000);
  // Index 21 is the target month 245, after the 21 yearly points 0 through 240.
  EXPECT_EQ(nominal[21], q.capitalNominal);  // 0, 12…240, 245
  EXPECT_EQ(reel[21], q.capitalReel);
}

TEST(ProjectionRetraite, EntreesHorsLimites) {
  Situation s;
  const Hypotheses h;
  // Default-constructed inputs are valid. Each limit exceeded by one month, or a NaN amount, must
  // be rejected.
  EXPECT_TRUE(situationValide(s, h));
  s.mois = kMoisMax + 1;
  EXPECT_FALSE(situationValide(s, h));
  s.mois = 12;
  s.moisRetraite = kMoisRetraiteMax + 1;
  EXPECT_FALSE(situationValide(s, h));
  s.moisRetraite = 12;
  s.capitalActuel = std::nan("");
  EXPECT_FALSE(situationValide(s, h));
}

}  // namespace
}  // namespace nakori::projection
