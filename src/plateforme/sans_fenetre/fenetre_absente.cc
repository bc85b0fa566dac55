// Construction sans fenêtre (ni WebKitGTK ni le navigateur du système) : seul le mode --headless
// sert ; demander la fenêtre échoue avec un message clair.
#include <stdexcept>

#include "plateforme/fenetre.h"

namespace nakori {

int lancerFenetre(const ParametresFenetre&, const ServicesFenetre&) {
  throw std::runtime_error("fenêtre absente de cette construction : lancez le programme avec --headless");
}

}  // namespace nakori
