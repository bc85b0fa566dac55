/*
 * Table-driven checks of assainirNom: every input is run with the same default name, covering
 * separators, control and non-ASCII characters, trimming of blanks and dots, and fallback to the
 * default.
 */
#include "fichiers/assainir_nom.h"

#include <gtest/gtest.h>

namespace nakori {
namespace {

struct Cas {
  const char* entree;
  const char* attendu;
};

class AssainirNomTest : public ::testing::TestWithParam<Cas> {};

TEST_P(AssainirNomTest, RemplaceEtRetombeSurLeDefaut) {
  EXPECT_EQ(assainirNom(GetParam().entree, "document-nakori.pdf"), GetParam().attendu);
}

// The emoji becomes one underscore because only its lead byte counts. Any result that ends up
// empty or still contains ".." is replaced by the default.
INSTANTIATE_TEST_SUITE_P(
    Noms, AssainirNomTest,
    ::testing::Values(
        Cas{"rapport 2026.pdf", "rapport 2026.pdf"},
        Cas{"../../evil.pdf", "document-nakori.pdf"},          // _.._evil.pdf contient encore ".."
        Cas{"Relevé été 2026.pdf", "Relev_ _t_ 2026.pdf"},     // un caractère accentué = un seul "_"
        Cas{"a/b\\c:d*e?.csv", "a_b_c_d_e_.csv"},
        Cas{"ligne\tnouvelle\n.pdf", "ligne_nouvelle_.pdf"},
        Cas{"\xF0\x9F\x98\x80.pdf", "_.pdf"},                  // émoji sur 4 octets
        Cas{"  espaces.pdf  ", "espaces.pdf"},
        Cas{".cache.", "cache"},
        Cas{". x .", " x "},                                    // les espaces entre points et bords restent
        Cas{"a..b.pdf", "document-nakori.pdf"},
        Cas{"", "document-nakori.pdf"},
        Cas{"....", "document-nakori.pdf"},
        Cas{"     ", "document-nakori.pdf"}));

// With a folder default these names also fall back, for example " . " loses its spaces first, then
// its dot, leaving nothing.
TEST(AssainirNom, DossierFaitDePointsOuDEspacesDevientNakori) {
  for (const char* nom : {"...", "     ", " . ", ""}) EXPECT_EQ(assainirNom(nom, "NAKORI"), "NAKORI") << nom;
}

}  // namespace
}  // namespace nakori
