// Navigateur toujours là après un passage de main : le lien « SingletonLock » de Chromium dans le profil.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "plateforme/navigateur/systeme_navigateur.h"

namespace nakori::navigateur {
namespace {

TEST(SystemeNavigateurPosix, ProfilTenuParUnProcessusVivant) {
  // The directory name includes this test's pid, so parallel runs do not share a profile.
  const auto profil = std::filesystem::temp_directory_path() / ("nakori-profil-" + std::to_string(::getpid()));
  std::filesystem::create_directories(profil);
  // The child exits at once and is reaped on the next line, so its pid names a process that has
  // surely ended, as a stale link left after a crash would.
  const pid_t fini = ::fork();
  if (fini == 0) ::_exit(0);
  ::waitpid(fini, nullptr, 0);
  struct Cas {
    const char* nom;
    std::string cible;  // vide : pas de lien
    bool occupe;
  } cas[] = {
      {"pas de lien : navigateur fini proprement", "", false},
      {"processus vivant", "machine-" + std::to_string(::getpid()), true},
      {"nom de machine avec tirets", "ma-machine-" + std::to_string(::getpid()), true},
      {"processus fini (lien resté après un arrêt brutal)", "machine-" + std::to_string(fini), false},
      {"lien illisible", "machine-abc", false},
  };
  // Each case starts from no link, because create_symlink would fail if the previous case's link
  // were still there.
  for (const auto& c : cas) {
    std::filesystem::remove(profil / "SingletonLock");
    // The target is a bare "host-pid" text, not a real path, just as Chromium writes it.
    if (!c.cible.empty()) std::filesystem::create_symlink(c.cible, profil / "SingletonLock");
    EXPECT_EQ(profilOccupe(profil), c.occupe) << c.nom;
  }
  std::filesystem::remove_all(profil);
}

}  // namespace
}  // namespace nakori::navigateur
