#include "projection/mathematiques.h"

#include <gtest/gtest.h>

#include <cmath>

namespace nakori::projection {
namespace {

// Comparées à la libm sur une grille large : écart relatif sous 4e-16 (deux ulp).
TEST(MathematiquesProjection, ExponentielleEtLogarithmeSuiventLaLibm) {
  for (double x = -700; x <= 700; x += 0.37) {
    EXPECT_NEAR(exponentielle(x) / std::exp(x), 1.0, 4e-16) << x;
  }
  for (double x : {1e-300, 1e-12, 0.001, 0.5, 0.9999, 1.0, 1.0001, 1.004166666666, 2.0, 3.14, 1e6, 1e300}) {
    EXPECT_NEAR(logarithme(x), std::log(x), 4e-16 * std::max(1.0, std::fabs(std::log(x)))) << x;
  }
  EXPECT_NEAR(logarithme(4.9e-324), std::log(4.9e-324), 1e-12);  // sous-normal
}

TEST(MathematiquesProjection, CasLimites) {
  EXPECT_EQ(exponentielle(0), 1.0);
  EXPECT_EQ(exponentielle(-800), 0.0);
  EXPECT_TRUE(std::isinf(exponentielle(800)));
  EXPECT_TRUE(std::isnan(logarithme(-1)));
  EXPECT_TRUE(std::isinf(logarithme(0)));
  EXPECT_EQ(logarithme(1), 0.0);
  EXPECT_EQ(puissance(0, 3), 0.0);
  EXPECT_EQ(puissance(7, 0), 1.0);
  EXPECT_NEAR(puissance(1.005, 480) / std::pow(1.005, 480), 1.0, 1e-14);
}

TEST(MathematiquesProjection, ArrondiMoitieVersLeHaut) {
  const struct {
    double entree, attendu;
  } cas[] = {{1500.5, 1501}, {1500.49, 1500}, {-1200, -1200}, {-2.5, -2}, {-2.51, -3}, {0, 0}, {85000000, 85000000}};
  for (const auto& c : cas) EXPECT_EQ(arrondirMontant(c.entree), c.attendu) << c.entree;
}

}  // namespace
}  // namespace nakori::projection

namespace nakori::projection {
namespace {

// ln(1 + x) et e^x − 1 : écart relatif de quelques ulp, y compris pour x minuscule où
// ln(1 + x) calculé directement ne garde aucun chiffre juste.
TEST(MathematiquesProjection, Logarithme1pEtExponentielle1m) {
  for (double x : {1e-300, 1e-15, 1e-12, 4.2e-9, 1e-6, 0.004166666666, 0.03, 0.5, 2.0, 100.0, -0.5, -1e-12}) {
    EXPECT_NEAR(logarithme1p(x) / std::log1p(x), 1.0, 1e-15) << x;
    EXPECT_NEAR(exponentielle1m(x) / std::expm1(x), 1.0, 1e-15) << x;
  }
  EXPECT_NEAR(exponentielle1m(240 * logarithme1p(1e-12)), 2.4000000002868e-10, 1e-22);
  EXPECT_NEAR(croissance(0.05 / 12, 240), 2.7126402854819984, 1e-14);
  EXPECT_EQ(exponentielle1m(0), 0.0);
  EXPECT_EQ(logarithme1p(0), 0.0);
}

}  // namespace
}  // namespace nakori::projection
