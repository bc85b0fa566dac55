/*
 * Checks the priority order of the POSIX folder rules with hand-built environments, including
 * empty and non-UTF-8 values that must be skipped as if unset.
 */
#include "fichiers/dossiers.h"

#include <gtest/gtest.h>

namespace nakori {
namespace {

struct Cas {
  const char* nom;
  Environnement env;
  const char* attendu;
};

// Each named case lists the variables present and the folder expected. Later cases drop the
// higher-priority variables one by one until only TMPDIR remains, then nothing, which gives /tmp.
TEST(DossierBase, OrdreDesVariables) {
  const Cas cas[] = {
      {"profil Windows d'abord", {{"USERPROFILE", "C:/Users/awa"}, {"HOME", "/home/awa"}, {"LOCALAPPDATA", "L"}},
       "C:/Users/awa/Documents"},
      {"XDG avant HOME", {{"XDG_DOCUMENTS_DIR", "/home/awa/Docs"}, {"HOME", "/home/awa"}}, "/home/awa/Docs"},
      {"HOME/Documents", {{"HOME", "/home/awa"}, {"LOCALAPPDATA", "L"}}, "/home/awa/Documents"},
      {"sans profil : LOCALAPPDATA", {{"LOCALAPPDATA", "C:/Users/awa/AppData/Local"}}, "C:/Users/awa/AppData/Local"},
      {"profil vide ignoré", {{"USERPROFILE", ""}, {"LOCALAPPDATA", "L"}}, "L"},
      {"profil non UTF-8 ignoré", {{"USERPROFILE", "C:/\xff"}, {"LOCALAPPDATA", "L"}}, "L"},
      {"rien : dossier temporaire", {{"TMPDIR", "/var/tmp"}}, "/var/tmp"},
      {"rien du tout", {}, "/tmp"},
  };
  for (const auto& c : cas) EXPECT_EQ(dossierBase(c.env), std::filesystem::path(c.attendu)) << c.nom;
}

// dossierDonnees uses TMPDIR only when LOCALAPPDATA, XDG_DATA_HOME and HOME are all absent.
TEST(DossierDonnees, LocalAppDataPuisXdgPuisHome) {
  EXPECT_EQ(dossierDonnees({{"LOCALAPPDATA", "L"}, {"XDG_DATA_HOME", "X"}}), std::filesystem::path("L"));
  EXPECT_EQ(dossierDonnees({{"XDG_DATA_HOME", "/x"}, {"HOME", "/h"}}), std::filesystem::path("/x"));
  EXPECT_EQ(dossierDonnees({{"HOME", "/h"}}), std::filesystem::path("/h/.local/share"));
  EXPECT_EQ(dossierDonnees({{"TMPDIR", "/t"}}), std::filesystem::path("/t"));
}

// TMPDIR alone is not a data folder: dossierDonneesLocales reports nothing rather than falling
// back.
TEST(DossierDonneesLocales, RienSansAucunDossierConnu) {
  using P = std::optional<std::filesystem::path>;
  EXPECT_EQ(dossierDonneesLocales({{"LOCALAPPDATA", "/l"}, {"XDG_DATA_HOME", "/x"}, {"HOME", "/h"}}), P("/l"));
  EXPECT_EQ(dossierDonneesLocales({{"XDG_DATA_HOME", "/x"}, {"HOME", "/h"}}), P("/x"));
  EXPECT_EQ(dossierDonneesLocales({{"HOME", "/h"}}), P("/h/.local/share"));
  EXPECT_EQ(dossierDonneesLocales({{"TMPDIR", "/t"}}), std::nullopt);
}

}  // namespace
}  // namespace nakori
