/*
 * Tests the browser command line: the dedicated profile, the fixed origin mapped to the port, and
 * the app-mode start address; Windows quoting checked against CommandLineToArgvW rules; and the
 * order of candidate browser paths on Windows and POSIX.
 */
#include "plateforme/navigateur/lancement_navigateur.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "plateforme/navigateur/recherche_navigateur.h"

namespace nakori::navigateur {
namespace {

bool contient(const std::vector<std::string>& v, const std::string& a) { return std::ranges::find(v, a) != v.end(); }

TEST(LancementNavigateur, ProfilDedieOrigineFixeEtModeApplication) {
  const auto args = argumentsNavigateur({std::filesystem::path("/donnees") / "navigateur", 49152, "abc", 1200, 800});
  // Expects the argument to spell the profile path as path::string() does.
  EXPECT_TRUE(contient(args, "--user-data-dir=" + (std::filesystem::path("/donnees") / "navigateur").string()));
  EXPECT_TRUE(contient(args, "--host-resolver-rules=MAP velorane.localhost:80 127.0.0.1:49152"));
  EXPECT_TRUE(contient(args, "--app=http://velorane.localhost/__nakori/entree?jeton=abc"));
  EXPECT_TRUE(contient(args, "--window-size=1200,800"));
  EXPECT_TRUE(contient(args, "--no-first-run"));
  EXPECT_TRUE(contient(args, "--no-default-browser-check"));
  // fenêtre sans barre d'avertissement sur les options, en français
  EXPECT_TRUE(contient(args, "--test-type"));
  EXPECT_TRUE(contient(args, "--lang=fr"));
}

TEST(LancementNavigateur, LigneDeCommandeWindowsRedonneChaqueArgument) {
  // Attendus écrits selon les règles de CommandLineToArgvW.
  struct Cas {
    std::vector<std::string> args;
    std::string ligne;
  } cas[] = {
      {{"C:\\Program Files\\Edge\\msedge.exe", "--app=x"}, R"("C:\Program Files\Edge\msedge.exe" --app=x)"},
      {{"--user-data-dir=C:\\Users\\Aïcha Diop\\navigateur\\"}, R"("--user-data-dir=C:\Users\Aïcha Diop\navigateur\\")"},
      {{"--host-resolver-rules=MAP velorane.localhost:80 127.0.0.1:5"}, R"("--host-resolver-rules=MAP velorane.localhost:80 127.0.0.1:5")"},
      {{"a\"b", "c\\\"d", ""}, R"("a\"b" "c\\\"d" "")"},
      {{"C:\\sans\\espace\\"}, R"(C:\sans\espace\)"},
  };
  // The cases: a space forces quotes; a trailing backslash inside quotes is doubled; a quote is
  // escaped, with the backslashes before it doubled; an empty argument becomes ""; a
  // backslash-ended argument without spaces is left as is.
  for (const auto& c : cas) EXPECT_EQ(ligneCommandeWindows(c.args), c.ligne);
}

TEST(RechercheNavigateur, EdgePuisChromeAppPathsDAbord) {
  const Environnement env{{"PROGRAMFILES(X86)", "C:\\PF86"}, {"PROGRAMFILES", "C:\\PF"}, {"LOCALAPPDATA", "C:\\L"}};
  const auto c = candidatsWindows(env, {"D:\\Edge\\msedge.exe"});
  // Seven candidates: the given path first, then install locations built from the three variables;
  // with no variables and no extra path, none.
  ASSERT_EQ(c.size(), 7u);
  EXPECT_EQ(c[0], std::filesystem::path("D:\\Edge\\msedge.exe"));
  EXPECT_EQ(c[1], std::filesystem::path("C:\\PF86") / "Microsoft" / "Edge" / "Application" / "msedge.exe");
  EXPECT_EQ(c[3], std::filesystem::path("C:\\L") / "Microsoft" / "Edge" / "Application" / "msedge.exe");
  EXPECT_EQ(c[4], std::filesystem::path("C:\\PF86") / "Google" / "Chrome" / "Application" / "chrome.exe");
  EXPECT_EQ(candidatsWindows({}, {}).size(), 0u);
}

TEST(RechercheNavigateur, NomsHabituelsDansChaqueDossierDuPath) {
  const auto c = candidatsPosix({{"PATH", "/a::/b"}});
  // The empty segment between the two colons is skipped, and within each name the candidates vary
  // by directory, so two directories give 12 paths.
  ASSERT_EQ(c.size(), 12u);
  EXPECT_EQ(c.front(), std::filesystem::path("/a/microsoft-edge"));
  EXPECT_EQ(c[1], std::filesystem::path("/b/microsoft-edge"));
  EXPECT_EQ(c.back(), std::filesystem::path("/b/chromium-browser"));
}

}  // namespace
}  // namespace nakori::navigateur
