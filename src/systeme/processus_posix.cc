/*
 * Ignores SIGXFSZ so an oversize write fails with EFBIG instead of killing.
 */
#include "systeme/processus.h"

#include <signal.h>

namespace nakori {

void preparerProcessus() { ::signal(SIGXFSZ, SIG_IGN); }

}  // namespace nakori
