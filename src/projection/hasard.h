#pragma once
// Tirages reproductibles du Monte Carlo : xoshiro256** amorcé par splitmix64,
// loi normale par la méthode polaire de Marsaglia (logarithme et racine seulement).
// Même graine → même suite, en natif comme en WebAssembly.
#include <stdint.h>

namespace nakori::projection {

class Hasard {
 public:
  explicit Hasard(uint64_t graine);
  uint64_t suivant();
  double uniforme();  // [0, 1), 53 bits
  double normale();   // loi normale centrée réduite

 private:
  uint64_t s_[4];
  double reserve_ = 0;
  bool aReserve_ = false;
};

}  // namespace nakori::projection
