/*
 * Elementary functions built from bit manipulation and fixed polynomial series, using only
 * builtins for square root, floor and ceiling. They are meant to give the same results in every
 * build. exponentielle reduces its argument by multiples of ln 2 and applies a Taylor polynomial.
 * logarithme splits a double into exponent and mantissa and sums an atanh series. The power,
 * growth, log1p and expm1 helpers are derived from these two.
 */
#include "projection/mathematiques.h"

namespace nakori::projection {

namespace {

constexpr double kLn2Haut = 6.93147180369123816490e-01;  // ln 2 en deux parts (Cody-Waite)
constexpr double kLn2Bas = 1.90821492927058770002e-10;
constexpr double kInvLn2 = 1.44269504088896338700e+00;
constexpr double kLn2 = 0.693147180559945309417;
constexpr double kRacineDemi = 0.70710678118654752440;

unsigned long long bits(double x) { return __builtin_bit_cast(unsigned long long, x); }
double depuisBits(unsigned long long b) { return __builtin_bit_cast(double, b); }

// 2^k pour k entier dans [−1022, 1023].
double deuxPuissance(int k) { return depuisBits(static_cast<unsigned long long>(k + 1023) << 52); }

}  // namespace

double racineCarree(double x) { return __builtin_sqrt(x); }
double plancher(double x) { return __builtin_floor(x); }
double plafond(double x) { return __builtin_ceil(x); }

double exponentielle(double x) {
  // NaN is the only value unequal to itself, and it is returned unchanged.
  if (x != x) return x;
  if (x > 709.78) return __builtin_inf();
  if (x < -745.0) return 0.0;
  // k is x / ln 2 rounded to the nearest integer, so r = x − k·ln 2 stays within about ±0.347.
  // Subtracting ln 2 in two parts keeps r accurate when k is large.
  const double kf = plancher(x * kInvLn2 + 0.5);
  const int k = static_cast<int>(kf);
  const double r = (x - kf * kLn2Haut) - kf * kLn2Bas;
  // Horner sur la série de Taylor ; |r| ≤ 0,347 : r^15/15! < 1e-20.
  double p = 1.0 / 87178291200.0;
  // The coefficients are the reciprocal factorials 1/14! down to 1/0!, and the starting p is
  // 1/15!, evaluated in Horner form.
  const double inverses[] = {1.0 / 6227020800.0, 1.0 / 479001600.0, 1.0 / 39916800.0, 1.0 / 3628800.0,
                             1.0 / 362880.0,     1.0 / 40320.0,     1.0 / 5040.0,     1.0 / 720.0,
                             1.0 / 120.0,        1.0 / 24.0,        1.0 / 6.0,        0.5,
                             1.0,                1.0};
  for (double c : inverses) p = p * r + c;
  // Exposants extrêmes en deux facteurs pour rester dans le domaine de deuxPuissance.
  if (k > 1023) return p * deuxPuissance(1023) * deuxPuissance(k - 1023);
  if (k < -1022) return p * deuxPuissance(-1022) * deuxPuissance(k + 1022);
  return p * deuxPuissance(k);
}

double logarithme(double x) {
  // A negative argument, or NaN, gives NaN. Zero gives −∞ and +∞ is returned as is, before any bit
  // extraction.
  if (x != x || x < 0) return __builtin_nan("");
  if (x == 0) return -__builtin_inf();
  if (x == __builtin_inf()) return x;
  int e = 0;
  if (x < 2.2250738585072014e-308) {  // sous-normal : remis à l'échelle
    x *= 18014398509481984.0;         // 2^54
    e = -54;
  }
  const unsigned long long b = bits(x);
  e += static_cast<int>((b >> 52) & 0x7ff) - 1023;
  double m = depuisBits((b & 0x000fffffffffffffULL) | 0x3ff0000000000000ULL);  // m ∈ [1, 2)
  // Halving when m > √2 keeps m within (0.707, 1.414], so |s| stays below about 0.172 and the
  // series converges quickly.
  if (m > 2 * kRacineDemi) {
    m *= 0.5;
    e += 1;
  }
  const double s = (m - 1.0) / (m + 1.0);
  const double s2 = s * s;
  double serie = 1.0 / 23.0;
  // Sums 2·atanh(s) = 2(s + s³/3 + … + s²³/23). Example: x = 8 gives m = 1 and e = 3, so s = 0 and
  // the result is 3·ln 2.
  for (int n = 21; n >= 1; n -= 2) serie = serie * s2 + 1.0 / n;
  return 2.0 * s * serie + e * kLn2;
}

double puissance(double base, double exposant) {
  // A zero exponent returns 1 before the base is tested, so 0^0 is 1. A zero base with any other
  // exponent returns 0, and a negative base yields NaN through logarithme.
  if (exposant == 0) return 1.0;
  if (base == 0) return 0.0;
  return exponentielle(exposant * logarithme(base));
}

double logarithme1p(double x) {
  const double u = 1.0 + x;
  if (u == 1.0) return x;
  // u − 1 is the increment that survived rounding. Scaling by x/(u − 1) corrects the rounding of 1
  // + x. When 1 + x rounds to exactly 1, x itself is the answer.
  return logarithme(u) * x / (u - 1.0);
}

double exponentielle1m(double x) {
  const double u = exponentielle(x);
  if (u == 1.0) return x;
  const double um1 = u - 1.0;
  // u has underflowed to 0, so eˣ − 1 is −1. Infinity is returned before the correction, which
  // would otherwise divide infinity by infinity.
  if (um1 == -1.0) return -1.0;
  if (u == __builtin_inf()) return u;
  return um1 * x / logarithme(u);
}

double croissance(double taux, double mois) {
  // Zero months gives exactly 1. Otherwise (1 + taux)^mois = exp(mois · log1p(taux)). Example:
  // croissance(0.01, 12) ≈ 1.1268.
  if (mois == 0) return 1.0;
  return exponentielle(mois * logarithme1p(taux));
}

// Rounds halves upward: 2.5 gives 3 and −2.5 gives −2.
double arrondirMontant(double x) { return plancher(x + 0.5); }

}  // namespace nakori::projection
