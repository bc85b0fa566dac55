#include "lan/plateforme_serveur.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <mutex>

#if defined(__linux__)
#include <linux/sockios.h>
#include <sys/mman.h>
#include <sys/sendfile.h>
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

std::optional<PoigneeSocket> dupliquerEcoute(PoigneeSocket ecoute) {
  const int d = ::fcntl(ecoute, F_DUPFD_CLOEXEC, 0);
  if (d < 0) return std::nullopt;
  return d;
}

void preparerFilReseau() {
  // sendfile n'a pas de MSG_NOSIGNAL : le signal reste en attente sur ce fil, qui ne le débloque jamais.
  sigset_t s;
  sigemptyset(&s);
  sigaddset(&s, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &s, nullptr);
}

void reglerAllocateur() {
#if defined(__GLIBC__)
  static std::once_flag fait;
  std::call_once(fait, [] { ::mallopt(M_MMAP_THRESHOLD, static_cast<int>(kBlocRenduAussitot)); });
#endif
}

void rendreMemoireLibre() {
#if defined(__GLIBC__)
  // Les arènes de glibc gardent les pages libres des fils ; malloc_trim les rend, milieu compris.
  ::malloc_trim(0);
#endif
}

namespace {
std::atomic<std::size_t> miroirsVivants{0}, miroirsPic{0};
}  // namespace

Miroir::Miroir(int descripteur, std::size_t taille) : descripteur_(descripteur), taille_(taille) {
  const auto n = miroirsVivants += taille;
  for (auto pic = miroirsPic.load(); n > pic && !miroirsPic.compare_exchange_weak(pic, n);) {
  }
}

Miroir::~Miroir() {
  ::close(descripteur_);
  miroirsVivants -= taille_;
}

std::size_t Miroir::octetsVivants() { return miroirsVivants.load(); }
std::size_t Miroir::octetsVivantsPic() { return miroirsPic.exchange(miroirsVivants.load()); }

#if defined(__linux__)
namespace {

// Fichier sans nom rempli de `octets` ; -1 en cas d'échec.
int remplir(int fd, std::string_view octets) {
  while (fd >= 0 && !octets.empty()) {
    const auto n = ::write(fd, octets.data(), octets.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ::close(fd);
      return -1;
    }
    octets.remove_prefix(static_cast<std::size_t>(n));
  }
  return fd;
}

}  // namespace
#endif

std::shared_ptr<const Miroir> Miroir::creer(std::string_view octets) {
#if defined(__linux__)
  // Un fichier sans nom du dossier temporaire d'abord : son cache de pages (grandes pages sur ext4 ou
  // xfs) s'envoie à moindre coût que la mémoire partagée ; il disparaît à la fermeture, sans écriture
  // sur le disque s'il vit peu. Disque plein ou système sans O_TMPFILE : mémoire partagée.
  std::error_code ec;
  const auto dossier = std::filesystem::temp_directory_path(ec);
  int fd = ec ? -1 : remplir(::open(dossier.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600), octets);
  if (fd < 0) fd = remplir(::memfd_create("nakori-envoi", MFD_CLOEXEC), octets);
  if (fd < 0) return nullptr;
  return std::shared_ptr<const Miroir>(new Miroir(fd, octets.size()));
#else
  (void)octets;
  return nullptr;
#endif
}


std::ptrdiff_t Miroir::envoyer(PoigneeSocket socket, std::size_t position, std::size_t n) const {
#if defined(__linux__)
  for (;;) {
    auto decalage = static_cast<off_t>(position);
    const auto r = ::sendfile(socket, descripteur_, &decalage, n);
    if (r > 0) return r;
    if (r < 0 && errno == EINTR) continue;
    if (r < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return 0;
    return -1;  // erreur, ou fichier plus court qu'annoncé
  }
#else
  (void)socket;
  (void)position;
  (void)n;
  return -1;
#endif
}

}  // namespace nakori::lan
