// Couture POSIX du serveur : réglage de l'allocateur.
#include <gtest/gtest.h>

#include <cstdlib>

#include "lan/plateforme_serveur.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace nakori::lan {
namespace {

#if defined(__GLIBC__)
// Un gros bloc libéré revient aussitôt au système, y compris après la libération d'un premier (glibc
// relèverait sinon son seuil et garderait les suivants dans ses arènes, comme le texte de chaque
// révision d'un instantané de 10 Mo).
TEST(PlateformeServeur, GrosBlocsRendusDesLeurLiberation) {
  reglerAllocateur();
  auto aPart = [] { return ::mallinfo2().hblkhd; };
  // Plus gros que ce que les arènes du processus d'essai ont de libre : sinon le bloc y serait pris.
  for (const std::size_t taille : {std::size_t(8) << 20, std::size_t(8) << 20, std::size_t(3) << 20}) {
    const auto avant = aPart();
    auto* bloc = static_cast<volatile char*>(std::malloc(taille));
    ASSERT_NE(bloc, nullptr);
    bloc[taille - 1] = 1;
    EXPECT_GE(aPart() - avant, taille) << taille;
    std::free(const_cast<char*>(bloc));
    EXPECT_EQ(aPart(), avant) << taille;
  }
}
#endif

}  // namespace
}  // namespace nakori::lan
