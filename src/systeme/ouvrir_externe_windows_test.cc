/*
 * Tests the Windows opener and the UTF-8/UTF-16 helpers against real system calls.
 */
#include <windows.h>

#include "systeme/ouvrir_externe.h"

#include <gtest/gtest.h>

#include "systeme/texte_large.h"

namespace nakori {
namespace {

TEST(OuvrirExterneWindows, CibleAbsenteOuInvalideDonneLaRaisonSansRienLancer) {
  // Un fichier qui n'existe pas : le shell refuse avant de lancer quoi que ce soit.
  const auto absent = ouvrirAvecProgrammeParDefaut("C:\\nakori-absent\\relev\xc3\xa9 & calc.csv");
  EXPECT_FALSE(absent.empty());
  EXPECT_EQ(ouvrirAvecProgrammeParDefaut(""), "cible invalide");
  // A byte 0xFF is not valid UTF-8, so versLarge fails before the shell is called.
  EXPECT_EQ(ouvrirAvecProgrammeParDefaut("C:\\\xff.csv"), "cible invalide");
}

TEST(TexteLarge, AllerRetourEtRefusDesTextesInvalides) {
  struct Cas { std::string utf8; std::wstring large; };
  const Cas cas[] = {{"", L""}, {"abc", L"abc"}, {"Relev\xc3\xa9 \xe2\x9c\x93", L"Relev\u00e9 \u2713"},
                     {"\xf0\x9f\x98\x80", L"\U0001F600"}};
  for (const auto& c : cas) {
    EXPECT_EQ(versLarge(c.utf8), c.large) << c.utf8;
    EXPECT_EQ(depuisLarge(c.large), c.utf8) << c.utf8;
  }
  // A lone lead byte with no continuation byte.
  EXPECT_FALSE(versLarge("\xc3"));
  EXPECT_FALSE(versLarge("\xed\xa0\x80"));  // demi-paire encodée en UTF-8
  // A high surrogate on its own cannot be encoded.
  EXPECT_FALSE(depuisLarge(std::wstring(1, wchar_t(0xD800))));
  EXPECT_NE(messageErreurSysteme(ERROR_FILE_NOT_FOUND), "");
}

}  // namespace
}  // namespace nakori
