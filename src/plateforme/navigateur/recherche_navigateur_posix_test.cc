/*
 * Builds two PATH folders in a temporary directory and checks both candidate order and the
 * executable requirement.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>

#include "plateforme/navigateur/recherche_navigateur.h"

namespace nakori::navigateur {
namespace {

TEST(RechercheNavigateurPosix, PremierExecutableDesNomsHabituels) {
  const auto dossier = std::filesystem::temp_directory_path() / ("nakori-path-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dossier / "a");
  std::filesystem::create_directories(dossier / "b");
  std::ofstream(dossier / "a" / "google-chrome") << "#!/bin/sh\n";  // non exécutable : écarté
  std::ofstream(dossier / "b" / "chromium") << "#!/bin/sh\n";
  ::chmod((dossier / "b" / "chromium").c_str(), 0755);
  const Environnement env{{"PATH", (dossier / "a").string() + ":" + (dossier / "b").string()}};
  EXPECT_EQ(trouverNavigateur(env), dossier / "b" / "chromium");
  // Edge, created after chromium in the same folder, still wins, because each name is tried in
  // every PATH folder before the next name.
  std::ofstream(dossier / "b" / "microsoft-edge") << "#!/bin/sh\n";
  ::chmod((dossier / "b" / "microsoft-edge").c_str(), 0755);
  EXPECT_EQ(trouverNavigateur(env), dossier / "b" / "microsoft-edge") << "Edge d'abord";
  // A PATH whose only folder does not exist yields no browser.
  EXPECT_FALSE(trouverNavigateur({{"PATH", (dossier / "vide").string()}}));
  std::filesystem::remove_all(dossier);
}

}  // namespace
}  // namespace nakori::navigateur
