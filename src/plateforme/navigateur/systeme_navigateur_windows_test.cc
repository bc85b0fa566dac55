// Couture Windows de la fenêtre du navigateur : profil tenu par Chromium, fenêtre retrouvée et ramenée.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "plateforme/navigateur/systeme_navigateur.h"

namespace nakori::navigateur {
namespace {

TEST(SystemeNavigateurWindows, ProfilTenuTantQueLeVerrouDeChromiumEstOuvert) {
  const auto profil = std::filesystem::temp_directory_path() / ("nakori-profil-" + std::to_string(GetCurrentProcessId()));
  std::filesystem::create_directories(profil);
  EXPECT_FALSE(profilOccupe(profil)) << "pas de « lockfile »";
  // Comme Chromium : écriture, partage en lecture seulement, effacé à la fermeture.
  HANDLE h = CreateFileW((profil / L"lockfile").wstring().c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  EXPECT_TRUE(profilOccupe(profil));
  CloseHandle(h);
  EXPECT_FALSE(profilOccupe(profil)) << "navigateur fini";
  std::filesystem::remove_all(profil);
}

// Fenêtre de la classe de Chromium, titre de la page, réduite : retrouvée par le titre (main passée à un
// autre processus) et restaurée. Le premier plan lui-même dépend du bureau : wine sans affichage ne le dit pas.
TEST(SystemeNavigateurWindows, FenetreDeChromiumRetrouveeEtRestauree) {
  WNDCLASSW classe{};
  classe.lpfnWndProc = DefWindowProcW;
  classe.hInstance = GetModuleHandleW(nullptr);
  classe.lpszClassName = L"Chrome_WidgetWin_1";
  RegisterClassW(&classe);
  HWND autre = CreateWindowExW(0, L"Chrome_WidgetWin_1", L"Autre page", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr,
                               nullptr, classe.hInstance, nullptr);
  HWND fenetre = CreateWindowExW(0, L"Chrome_WidgetWin_1", L"NAKORI Velorane", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100,
                                 nullptr, nullptr, classe.hInstance, nullptr);
  if (!fenetre || !autre) GTEST_SKIP() << "aucune fenêtre ne peut être créée ici";
  ShowWindow(autre, SW_SHOWNORMAL);
  ShowWindow(fenetre, SW_SHOWMINIMIZED);
  EXPECT_FALSE(amenerAuPremierPlan(0, "Titre absent"));
  EXPECT_TRUE(amenerAuPremierPlan(0, "NAKORI Velorane"));
  EXPECT_FALSE(IsIconic(fenetre)) << "restaurée";
  DestroyWindow(fenetre);
  DestroyWindow(autre);
}

}  // namespace
}  // namespace nakori::navigateur
