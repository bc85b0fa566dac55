#include "app/contexte.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

namespace nakori {
namespace {

// Une fabrique qui occupe 6 Mio de pile : elle ne tient que sur le fil dédié de 8 Mio.
std::shared_ptr<ContexteApplication> fabriqueGourmande(std::thread::id* fil) {
  volatile unsigned char pile[6 << 20];
  for (std::size_t i = 0; i < sizeof pile; i += 4096) pile[i] = static_cast<unsigned char>(i);
  *fil = std::this_thread::get_id();
  return nullptr;
}

TEST(ContexteSurFil, GrandePileErreursEtContexteVide) {
  std::thread::id fil;
  try {
    construireContexteSurFil([&] { return fabriqueGourmande(&fil); });
    ADD_FAILURE() << "une erreur était attendue";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "contexte vide");  // la fabrique a fini : sa pile a suffi
  }
  EXPECT_NE(fil, std::this_thread::get_id());
  EXPECT_THROW(construireContexteSurFil([]() -> std::shared_ptr<ContexteApplication> { throw std::logic_error("x"); }),
               std::logic_error);
}

}  // namespace
}  // namespace nakori
