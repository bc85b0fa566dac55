/*
 * Tests Windows folder selection against explicit environment tables, so each fallback step can be
 * checked without touching the real environment. The last test does set and clear one real process
 * variable. It checks that the process environment is read as wide characters, with names
 * upper-cased and values turned into UTF-8.
 */
#include <windows.h>

#include "fichiers/dossiers.h"

#include <gtest/gtest.h>

#include "systeme/chemins.h"

namespace nakori {
namespace {

using P = std::filesystem::path;

TEST(DossierBaseWindows, ProfilPuisLocalAppDataPuisTemporaire) {
  // Each case has a label printed on failure, an environment table and the expected path as UTF-8
  // text.
  struct Cas { const char* nom; Environnement env; std::string attendu; };
  const Cas cas[] = {
      {"profil", {{"USERPROFILE", "C:\\Users\\awa"}, {"LOCALAPPDATA", "L"}}, "C:\\Users\\awa\\Documents"},
      {"HOME et XDG ignorés", {{"HOME", "/home/awa"}, {"XDG_DOCUMENTS_DIR", "/d"}, {"LOCALAPPDATA", "L"}}, "L"},
      {"profil vide", {{"USERPROFILE", ""}, {"LOCALAPPDATA", "L"}}, "L"},
      {"profil non UTF-8", {{"USERPROFILE", "C:\\\xff"}, {"LOCALAPPDATA", "L"}}, "L"},
      {"accents UTF-8", {{"USERPROFILE", "C:\\Users\\A\xc3\xaf" "cha"}}, "C:\\Users\\A\xc3\xaf" "cha\\Documents"},
      {"temporaire : TMP", {{"TMP", "C:\\T"}, {"TEMP", "C:\\U"}}, "C:\\T"},
      {"temporaire : SYSTEMROOT", {{"SYSTEMROOT", "D:\\Win"}}, "D:\\Win\\Temp"},
      {"rien du tout", {}, "C:\\Windows\\Temp"},
  };
  // The cases show the fallback order. An empty or non-UTF-8 USERPROFILE is passed over for
  // LOCALAPPDATA, and HOME and XDG variables never count. TMP wins over TEMP.
  for (const auto& c : cas) EXPECT_EQ(texteUtf8(dossierBase(c.env)), c.attendu) << c.nom;
  // Le chemin garde ses caractères larges : rien n'est passé par la page de code locale.
  EXPECT_EQ(dossierBase({{"USERPROFILE", "C:\\\xc3\xa9t\xc3\xa9"}}).wstring(), L"C:\\\u00e9t\u00e9\\Documents");
}

TEST(DossierDonneesWindows, LocalAppDataSeulement) {
  EXPECT_EQ(dossierDonneesLocales({{"LOCALAPPDATA", "L"}, {"HOME", "/h"}}), std::optional<P>("L"));
  EXPECT_EQ(dossierDonneesLocales({{"HOME", "/h"}, {"XDG_DATA_HOME", "/x"}}), std::nullopt);
  EXPECT_EQ(dossierDonnees({{"TEMP", "C:\\T"}}), P("C:\\T"));
}

TEST(EnvironnementWindows, LuEnCaracteresLargesNomsEnMajuscules) {
  // The name is set in mixed case and looked up as NAKORI_ESSAI, so the lookup only succeeds if
  // names are upper-cased. The value mixes accented letters and a check mark to exercise the
  // UTF-16 to UTF-8 conversion.
  ASSERT_TRUE(SetEnvironmentVariableW(L"Nakori_Essai", L"\u00e9t\u00e9 \u2713"));
  const auto env = environnementProcessus();
  EXPECT_EQ(variable(env, "NAKORI_ESSAI"), std::optional<std::string>("\xc3\xa9t\xc3\xa9 \xe2\x9c\x93"));
  // A null value deletes the variable. The next snapshot must not contain it, which shows
  // environnementProcessus re-reads the environment on each call.
  SetEnvironmentVariableW(L"Nakori_Essai", nullptr);
  EXPECT_FALSE(variable(environnementProcessus(), "NAKORI_ESSAI"));
  EXPECT_EQ(numeroProcessus(), GetCurrentProcessId());
}

}  // namespace
}  // namespace nakori
