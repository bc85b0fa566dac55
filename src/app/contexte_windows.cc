/*
 * Builds the context on a _beginthreadex thread with an 8 MiB stack reservation, and the caller
 * waits on the thread handle before reading the shared Travail record. Exceptions thrown by the
 * factory are captured on that thread and rethrown on the caller's.
 */
#include <windows.h>
#include <process.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <stdexcept>

#include "app/contexte.h"

namespace nakori {
namespace {

struct Travail {
  const std::function<std::shared_ptr<ContexteApplication>()>* fabrique;
  std::shared_ptr<ContexteApplication> resultat;
  std::exception_ptr erreur;
};

unsigned __stdcall executer(void* p) {
  auto* t = static_cast<Travail*>(p);
  try {
    t->resultat = (*t->fabrique)();
  } catch (...) {
    t->erreur = std::current_exception();
  }
  return 0;
}

}  // namespace

std::shared_ptr<ContexteApplication> construireContexteSurFil(
    const std::function<std::shared_ptr<ContexteApplication>()>& fabrique) {
  Travail travail{&fabrique, nullptr, nullptr};
  // Réserve de pile de 8 Mio pour ce fil seul (et non la valeur du fichier exécutable).
  const auto fil = _beginthreadex(nullptr, kPileFilContexte, executer, &travail, STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
  // _beginthreadex returns 0 on failure and sets errno, which supplies the message text.
  if (fil == 0) throw std::runtime_error(std::string("création du fil impossible : ") + std::strerror(errno));
  const auto h = reinterpret_cast<HANDLE>(fil);
  WaitForSingleObject(h, INFINITE);
  // The handle is closed only after the infinite wait, so the thread has finished writing travail
  // before it is read.
  CloseHandle(h);
  if (travail.erreur) std::rethrow_exception(travail.erreur);
  if (!travail.resultat) throw std::runtime_error("contexte vide");
  return travail.resultat;
}

}  // namespace nakori
