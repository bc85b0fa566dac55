/*
 * Pseudo-random generator for the Monte Carlo. The constructor expands a 64-bit seed into four
 * state words with splitmix64. suivant advances the xoshiro state and scrambles one word. uniforme
 * keeps the top 53 bits of suivant, and normale turns pairs of uniforms into normal deviates with
 * the polar method. A generator is therefore reproducible from its seed, but calls must come in
 * the same order for the sequence to repeat.
 */
#include "projection/hasard.h"

#include "projection/mathematiques.h"

namespace nakori::projection {

namespace {
// k must be between 1 and 63: a shift by 64 is undefined. The calls use 7 and 45.
uint64_t rotation(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

Hasard::Hasard(uint64_t graine) {
  uint64_t z = graine;
  // Each state word takes the next splitmix64 output, so nearby seeds still give unrelated states.
  for (auto& mot : s_) {  // splitmix64
    z += 0x9e3779b97f4a7c15ULL;
    uint64_t m = z;
    m = (m ^ (m >> 30)) * 0xbf58476d1ce4e5b9ULL;
    m = (m ^ (m >> 27)) * 0x94d049bb133111ebULL;
    mot = m ^ (m >> 31);
  }
}

uint64_t Hasard::suivant() {
  // The output is taken from s_[1] before the state changes, and t is captured first for the same
  // reason.
  const uint64_t resultat = rotation(s_[1] * 5, 7) * 9;
  const uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = rotation(s_[3], 45);
  return resultat;
}

// The shift keeps 53 bits, and multiplying by 2^-53 maps them to [0, 1) exactly, so 1.0 is never
// returned.
double Hasard::uniforme() { return static_cast<double>(suivant() >> 11) * (1.0 / 9007199254740992.0); }

double Hasard::normale() {
  // Every second call returns the partner deviate kept from the previous accepted pair, without
  // drawing anything.
  if (aReserve_) {
    aReserve_ = false;
    return reserve_;
  }
  double u, v, s;
  do {
    u = 2.0 * uniforme() - 1.0;
    v = 2.0 * uniforme() - 1.0;
    s = u * u + v * v;
  } while (s >= 1.0 || s == 0.0);
  const double f = racineCarree(-2.0 * logarithme(s) / s);
  reserve_ = v * f;
  aReserve_ = true;
  return u * f;
}

}  // namespace nakori::projection
