// Lecture des App Paths du registre (ici dans le préfixe wine des essais) : la clé de l'utilisateur
// est posée puis ôtée par le test.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>

#include "plateforme/navigateur/recherche_navigateur.h"

namespace nakori::navigateur {
namespace {

constexpr const wchar_t* kCle = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\msedge.exe";

TEST(RechercheNavigateurWindows, EdgeTrouveParLesAppPathsDeLUtilisateur) {
  const auto dossier = std::filesystem::temp_directory_path() / "nakori-app-paths";
  std::filesystem::create_directories(dossier / "Edge");
  const auto programme = dossier / "Edge" / "msedge.exe";
  std::ofstream(programme) << "MZ";
  // Entre guillemets, comme certaines installations l'écrivent.
  const std::wstring valeur = L"\"" + programme.wstring() + L"\"";
  ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, kCle, nullptr, REG_SZ, valeur.c_str(),
                            static_cast<DWORD>((valeur.size() + 1) * sizeof(wchar_t))),
            ERROR_SUCCESS);
  const auto trouve = trouverNavigateur({});
  RegDeleteTreeW(HKEY_CURRENT_USER, kCle);
  ASSERT_TRUE(trouve);
  EXPECT_EQ(*trouve, programme);

  // Clé qui mène à un fichier absent : le candidat suivant (dossiers habituels) est pris.
  const std::wstring absent = (dossier / "absent.exe").wstring();
  RegSetKeyValueW(HKEY_CURRENT_USER, kCle, nullptr, REG_SZ, absent.c_str(),
                  static_cast<DWORD>((absent.size() + 1) * sizeof(wchar_t)));
  const auto habituel = dossier / "local" / "Microsoft" / "Edge" / "Application" / "msedge.exe";
  std::filesystem::create_directories(habituel.parent_path());
  std::ofstream(habituel) << "MZ";
  const auto repli = trouverNavigateur({{"LOCALAPPDATA", (dossier / "local").string()}});
  RegDeleteTreeW(HKEY_CURRENT_USER, kCle);
  EXPECT_EQ(repli, std::optional(habituel));
  std::filesystem::remove_all(dossier);
}

}  // namespace
}  // namespace nakori::navigateur
