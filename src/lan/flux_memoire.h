/*
 * An in-memory Flux: each lire call hands back at most morceau_ bytes of the input from a moving
 * position, and each ecrire appends to a kept output string. Tests then read that string through
 * sortie(), along with the bytes consumed and the number of read calls.
 */
#pragma once
// Flux en mémoire : octets d'entrée livrés par morceaux, sortie gardée. Tests et fuzzing.
#include <algorithm>
#include <cstring>
#include <string>

#include "lan/flux.h"

namespace nakori::lan {

class FluxMemoire : public Flux {
 public:
  explicit FluxMemoire(std::string entree, std::size_t morceau = 4096, std::string pair = "127.0.0.1")
      : entree_(std::move(entree)), morceau_(std::max<std::size_t>(morceau, 1)), pair_(std::move(pair)) {}

  std::ptrdiff_t lire(char* tampon, std::size_t taille) override {
    ++lectures_;
    // Returns 0 once the input is used up or when taille is 0; with 10 bytes left, a chunk of 4
    // and a buffer of 8, it returns 4.
    const auto n = std::min({taille, morceau_, entree_.size() - position_});
    std::memcpy(tampon, entree_.data() + position_, n);
    position_ += n;
    return static_cast<std::ptrdiff_t>(n);
  }
  bool ecrire(std::string_view o) override {
    sortie_.append(o);
    return true;
  }
  std::string adressePair() const override { return pair_; }

  const std::string& sortie() const { return sortie_; }
  std::size_t lus() const { return position_; }
  std::size_t lectures() const { return lectures_; }

 private:
  std::string entree_;
  std::size_t morceau_;
  std::string pair_;
  std::size_t position_ = 0, lectures_ = 0;
  std::string sortie_;
};

}  // namespace nakori::lan
