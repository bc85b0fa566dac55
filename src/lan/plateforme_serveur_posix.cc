#include "lan/plateforme_serveur.h"

#include <sys/ioctl.h>

#if defined(__linux__)
#include <linux/sockios.h>
#endif
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace nakori::lan {

std::optional<std::size_t> octetsNonRemis(PoigneeSocket socket) {
#if defined(SIOCOUTQ)
  int n = 0;
  if (::ioctl(socket, SIOCOUTQ, &n) == 0 && n >= 0) return static_cast<std::size_t>(n);
#else
  (void)socket;
#endif
  return std::nullopt;
}

void rendreMemoireLibre() {
#if defined(__GLIBC__)
  // Les arènes de glibc gardent les pages libres des fils ; malloc_trim les rend, milieu compris.
  ::malloc_trim(0);
#endif
}

}  // namespace nakori::lan
