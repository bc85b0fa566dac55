#include <windows.h>
#include <objbase.h>
#include <shellapi.h>

#include "systeme/ouvrir_externe.h"
#include "systeme/texte_large.h"

namespace nakori {

// ShellExecuteExW reçoit la cible comme un seul objet : aucun « cmd /C start », donc aucun « & » ou
// « | » d'un lien qui deviendrait une commande.
std::string ouvrirAvecProgrammeParDefaut(const std::string& cible) {
  const auto large = versLarge(cible);
  if (!large || large->empty()) return "cible invalide";
  // Certains gestionnaires du shell exigent COM sur le fil appelant (fil de travail du pont).
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  SHELLEXECUTEINFOW info{};
  info.cbSize = sizeof info;
  info.fMask = SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
  info.lpFile = large->c_str();
  info.nShow = SW_SHOWNORMAL;
  const bool ok = ShellExecuteExW(&info);
  const auto erreur = ok ? 0 : GetLastError();
  if (SUCCEEDED(com)) CoUninitialize();
  return ok ? std::string() : messageErreurSysteme(erreur);
}

}  // namespace nakori
