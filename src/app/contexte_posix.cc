/*
 * Runs a caller-supplied factory on a separate pthread whose stack size is set to
 * kPileFilContexte, then joins it, so the calling thread blocks until the context is built. The
 * Travail record lives on the caller's stack and is shared with the thread; a factory exception
 * crosses back through an exception_ptr.
 */
#include <pthread.h>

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

void* executer(void* p) {
  auto* t = static_cast<Travail*>(p);
  try {
    t->resultat = (*t->fabrique)();
  } catch (...) {
    t->erreur = std::current_exception();
  }
  return nullptr;
}

}  // namespace

std::shared_ptr<ContexteApplication> construireContexteSurFil(
    const std::function<std::shared_ptr<ContexteApplication>()>& fabrique) {
  Travail travail{&fabrique, nullptr, nullptr};
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, kPileFilContexte);
  pthread_t fil;
  const int rc = pthread_create(&fil, &attr, executer, &travail);
  // The attribute object can be destroyed once pthread_create has returned, since the thread has
  // already taken its settings.
  pthread_attr_destroy(&attr);
  if (rc != 0) throw std::runtime_error(std::string("création du fil impossible : ") + std::strerror(rc));
  pthread_join(fil, nullptr);
  // The join makes the thread's writes to travail visible here; a captured exception is rethrown
  // before the empty-result check, so a factory error wins over "contexte vide".
  if (travail.erreur) std::rethrow_exception(travail.erreur);
  if (!travail.resultat) throw std::runtime_error("contexte vide");
  return travail.resultat;
}

}  // namespace nakori
