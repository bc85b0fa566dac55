/*
 * Checks the UTF-8 helpers against fixed input and output pairs: invalid bytes become U+FFFD,
 * ASCII and no-break spaces are trimmed, Latin, Greek and Cyrillic are lowercased, and text is cut
 * by code point.
 */
#include "lan/texte_utf8.h"

#include <gtest/gtest.h>

namespace nakori::lan {
namespace {

TEST(TexteUtf8, OctetsInvalidesRemplacesParSousPartieMaximale) {
  // Overlong and surrogate forms get one U+FFFD per byte, while a truncated sequence gets a single
  // one.
  const std::pair<std::string, std::string> cas[] = {
      {"abc é", "abc é"},
      {"a\xFF" "b", "a\xEF\xBF\xBD" "b"},
      {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},          // forme trop longue
      {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // demi-code de substitution
      {"\xE2\x82", "\xEF\xBF\xBD"},                       // séquence tronquée : un seul remplacement
      {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
  };
  for (const auto& [entree, attendu] : cas) EXPECT_EQ(remplacerUtf8Invalide(entree), attendu);
}

TEST(TexteUtf8, IdentifiantsRognesEtEnMinuscules) {
  EXPECT_EQ(minuscules(rogner("\xC2\xA0 ÉLODIE Ÿ Ĳ Œ\t")), "élodie ÿ ĳ œ");
  // × sits among the Latin-1 capitals but is not a letter, so it stays as is.
  EXPECT_EQ(minuscules("ÀÖØÞ×"), "àöøþ×");
  EXPECT_EQ(minuscules("ΑΣ Жё"), "ασ жё");
  EXPECT_EQ(rogner(" \t "), "");
  EXPECT_EQ(premiersCaracteres("ééé", 2), "éé");
  EXPECT_EQ(premiersCaracteres("ab", 80), "ab");
}

}  // namespace
}  // namespace nakori::lan
