/*
 * Windows environment and process checks. The wide environment block becomes UTF-8 with
 * upper-cased names, liveness uses OpenProcess and a zero-timeout wait, and the standard streams
 * switch to binary.
 */
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>

#include "systeme/environnement.h"
#include "systeme/texte_large.h"

namespace nakori {

Environnement environnementProcessus() {
  Environnement env;
  wchar_t* bloc = GetEnvironmentStringsW();
  if (!bloc) return env;
  // Bloc « NOM=valeur\0…\0\0 » ; les entrées « =C:=C:\… » des lecteurs commencent par « = ».
  for (const wchar_t* e = bloc; *e; e += std::wstring_view(e).size() + 1) {
    const std::wstring_view ligne(e);
    // Searching from index 1 lets drive entries such as =C: keep their leading '='.
    const auto egal = ligne.find(L'=', 1);
    if (egal == std::wstring_view::npos) continue;
    auto nom = depuisLarge(ligne.substr(0, egal));
    auto valeur = depuisLarge(ligne.substr(egal + 1));
    if (!nom || !valeur) continue;
    // Only ASCII letters are upper-cased; if two names then collide, emplace keeps the first.
    for (auto& c : *nom)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    env.emplace(std::move(*nom), std::move(*valeur));
  }
  FreeEnvironmentStringsW(bloc);
  return env;
}

unsigned long numeroProcessus() { return GetCurrentProcessId(); }

bool processusVivant(unsigned long numero) {
  if (numero == 0 || numero > 0xFFFFFFFFul) return false;
  const HANDLE h = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(numero));
  // An invalid parameter means no such process; any other refusal counts as alive.
  if (!h) return GetLastError() != ERROR_INVALID_PARAMETER;  // refusé : il existe
  // An exited process whose object still exists is signalled, so it reads as dead.
  const bool vivant = WaitForSingleObject(h, 0) == WAIT_TIMEOUT;
  CloseHandle(h);
  return vivant;
}

void fluxStandardBinaires() {
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
}

}  // namespace nakori
