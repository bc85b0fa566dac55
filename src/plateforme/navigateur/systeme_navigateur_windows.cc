/*
 * Windows version of the browser system layer. It starts the browser with CreateProcessW without
 * handle inheritance. It takes the single-instance lock as a file opened without sharing, and
 * tells whether a profile is held by trying to open Chromium's lockfile for writing. A window
 * enumeration finds the browser's main window, first by process id and then by page title, and
 * brings it to the front. Errors are written to standard error and also shown in a message box.
 * rattacherConsole reconnects the standard streams to the parent terminal's console when the
 * output was not redirected.
 */
#include <windows.h>

#include <cstdio>
#include <string_view>
#include <stdexcept>

#include "plateforme/navigateur/lancement_navigateur.h"
#include "plateforme/navigateur/systeme_navigateur.h"
#include "systeme/chemins.h"
#include "systeme/texte_large.h"

namespace nakori::navigateur {
namespace {

class ProcessusWindows : public ProcessusNavigateur {
 public:
  ProcessusWindows(HANDLE h, DWORD numero) : h_(h), numero_(numero) {}
  // Owns the process handle. The thread handle is closed at launch, so this is the only one left.
  ~ProcessusWindows() override { CloseHandle(h_); }
  // A zero timeout makes this a poll: WAIT_TIMEOUT means the process has not yet signalled its
  // end. A failed wait counts as ended.
  bool vivant() override { return WaitForSingleObject(h_, 0) == WAIT_TIMEOUT; }
  unsigned long numero() const override { return numero_; }

 private:
  HANDLE h_;
  DWORD numero_;
};

class VerrouWindows : public VerrouInstance {
 public:
  explicit VerrouWindows(HANDLE h) : h_(h) {}
  // Closing the handle ends the no-share open, which lets the next instance take the lock.
  ~VerrouWindows() override { CloseHandle(h_); }

 private:
  HANDLE h_;
};

std::wstring large(const std::string& utf8) {
  auto l = versLarge(utf8);
  // Invalid UTF-8 throws rather than passing a truncated or empty string to a Windows call.
  if (!l) throw std::runtime_error("texte invalide (UTF-8 attendu)");
  return *l;
}

struct Recherche {
  DWORD numero;         // processus du navigateur, 0 : par le titre
  std::wstring titre;
  // Stays null until examinerFenetre finds a match.
  HWND trouvee;
};

// Fenêtre principale de Chromium (Edge, Chrome) : visible, sans propriétaire, de sa classe.
bool fenetreChromium(HWND fenetre) {
  wchar_t classe[64] = {};
  // A longer class name is cut to the buffer size. The prefix test below still works, because only
  // the start is compared.
  GetClassNameW(fenetre, classe, 64);
  return IsWindowVisible(fenetre) && GetWindow(fenetre, GW_OWNER) == nullptr &&
         std::wstring_view(classe).starts_with(L"Chrome_WidgetWin_");
}

// Callback for EnumWindows. Returning TRUE moves on to the next window, and FALSE stops at the
// first match, so trouvee is the first qualifying window in enumeration order.
BOOL CALLBACK examinerFenetre(HWND fenetre, LPARAM donnees) {
  auto* r = reinterpret_cast<Recherche*>(donnees);
  if (!fenetreChromium(fenetre)) return TRUE;
  if (r->numero != 0) {
    DWORD numero = 0;
    GetWindowThreadProcessId(fenetre, &numero);
    if (numero != r->numero) return TRUE;
  } else {
    wchar_t titre[256] = {};
    GetWindowTextW(fenetre, titre, 256);
    // An empty title never matches. Otherwise an empty prefix would match any Chromium window.
    if (r->titre.empty() || !std::wstring_view(titre).starts_with(r->titre)) return TRUE;
  }
  r->trouvee = fenetre;
  return FALSE;
}

}  // namespace

std::unique_ptr<ProcessusNavigateur> lancerNavigateur(const std::filesystem::path& programme,
                                                      const std::vector<std::string>& arguments) {
  std::vector<std::string> tous{texteUtf8(programme)};
  tous.insert(tous.end(), arguments.begin(), arguments.end());
  // The program path is repeated as the first token of the command line, because CreateProcessW
  // passes the command line to the child as is.
  std::wstring ligne = large(ligneCommandeWindows(tous));
  STARTUPINFOW demarrage{};
  demarrage.cb = sizeof(demarrage);
  PROCESS_INFORMATION info{};
  // bInheritHandles à FALSE : aucun handle de l'hôte (sockets du serveur, verrou) n'est transmis.
  if (!CreateProcessW(programme.wstring().c_str(), ligne.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &demarrage, &info))
    throw std::runtime_error("Lancement du navigateur impossible : " + messageErreurSysteme(GetLastError()));
  CloseHandle(info.hThread);
  return std::make_unique<ProcessusWindows>(info.hProcess, info.dwProcessId);
}

std::unique_ptr<VerrouInstance> prendreVerrouInstance(const std::filesystem::path& fichier) {
  // Sans partage : un second processus ne peut l'ouvrir tant que le premier vit.
  HANDLE h = CreateFileW(fichier.wstring().c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h != INVALID_HANDLE_VALUE) return std::make_unique<VerrouWindows>(h);
  const DWORD code = GetLastError();
  // Only sharing or lock violations mean "already running" (nullptr). Any other failure, such as a
  // bad path or access denied, throws.
  if (code == ERROR_SHARING_VIOLATION || code == ERROR_LOCK_VIOLATION) return nullptr;
  throw std::runtime_error("Verrou de l'application impossible : " + messageErreurSysteme(code));
}

bool profilOccupe(const std::filesystem::path& profil) {
  // Chromium tient « lockfile » ouvert en écriture, partagé en lecture seulement, effacé à sa fin.
  const auto fichier = profil / L"lockfile";
  // Asks for write access and shares everything. The open succeeds unless another handle refuses
  // write sharing, which is how a live Chromium holds the file.
  HANDLE h = CreateFileW(fichier.wstring().c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h != INVALID_HANDLE_VALUE) {
    CloseHandle(h);
    return false;
  }
  // A missing lockfile fails with another code, so it reads as free, like a successful open.
  return GetLastError() == ERROR_SHARING_VIOLATION;
}

bool amenerAuPremierPlan(unsigned long numeroProcessus, const std::string& titre) {
  Recherche r{static_cast<DWORD>(numeroProcessus), {}, nullptr};
  // A process id of 0 skips the id search and goes straight to the title.
  if (r.numero != 0) EnumWindows(examinerFenetre, reinterpret_cast<LPARAM>(&r));
  if (!r.trouvee) {
    // Falls back to the title when no window of that process is found, for example when the window
    // belongs to a different browser process. A title that is not valid UTF-8 becomes empty and so
    // matches nothing.
    r = Recherche{0, versLarge(titre).value_or(L""), nullptr};
    EnumWindows(examinerFenetre, reinterpret_cast<LPARAM>(&r));
  }
  if (!r.trouvee) return false;
  if (IsIconic(r.trouvee)) ShowWindow(r.trouvee, SW_RESTORE);
  // Permis par le second démarrage (AllowSetForegroundWindow), qui tenait le premier plan.
  DWORD numero = 0;
  GetWindowThreadProcessId(r.trouvee, &numero);
  // Lets the browser's own process take the foreground before SetForegroundWindow asks for it. The
  // result of SetForegroundWindow is not checked, so true only means a window was found.
  AllowSetForegroundWindow(numero);
  SetForegroundWindow(r.trouvee);
  return true;
}

void permettrePremierPlan(unsigned long numeroHote) {
  // 0 widens the permission to any process (ASFW_ANY).
  AllowSetForegroundWindow(numeroHote != 0 ? static_cast<DWORD>(numeroHote) : ASFW_ANY);
}

unsigned long numeroProcessusCourant() { return GetCurrentProcessId(); }

void afficherErreur(const std::string& titre, const std::string& message) {
  std::fprintf(stderr, "%s : %s\n", titre.c_str(), message.c_str());  // journaux, terminal
  std::fflush(stderr);
  // If the title cannot be converted, a fixed title is used. A message that cannot be converted
  // becomes an empty box text.
  const auto t = versLarge(titre).value_or(L"NAKORI Velorane");
  const auto m = versLarge(message).value_or(L"");
  MessageBoxW(nullptr, m.c_str(), t.c_str(), MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}

void rattacherConsole() {
  // Sortie redirigée (tube, fichier) : déjà la bonne ; sinon la console du terminal parent, s'il y en a.
  if (GetStdHandle(STD_OUTPUT_HANDLE) != nullptr || !AttachConsole(ATTACH_PARENT_PROCESS)) return;
  std::freopen("CONOUT$", "w", stdout);
  std::freopen("CONOUT$", "w", stderr);
  // stdin is reopened only if it had no handle, so redirected input is kept.
  if (GetStdHandle(STD_INPUT_HANDLE) == nullptr) std::freopen("CONIN$", "r", stdin);
}

}  // namespace nakori::navigateur
