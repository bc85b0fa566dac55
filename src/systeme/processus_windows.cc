#include "systeme/processus.h"

namespace nakori {

// Rien à régler : un disque plein fait échouer l'écriture sans signal.
void preparerProcessus() {}

}  // namespace nakori
