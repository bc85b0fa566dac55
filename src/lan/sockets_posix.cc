/*
 * Opens a non-blocking IPv4 TCP listening socket on all interfaces and turns each accepted
 * connection into a blocking stream with send and receive timeouts. Descripteur owns one file
 * descriptor and closes it when destroyed unless it has been released, so every early return
 * closes what was opened. Accepting first waits with poll, then calls accept4; because the
 * listening socket is non-blocking, a connection that vanishes between the two returns EAGAIN
 * instead of blocking. adresseLocaleVers reads the source address the system would use toward a
 * target.
 */
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "lan/sockets.h"

namespace nakori::lan {
namespace {

// Used for both SO_RCVTIMEO and SO_SNDTIMEO on each accepted socket, so a silent peer makes recv
// or send fail after five seconds instead of blocking for ever.
constexpr int kDelaiConnexionS = 5;
// Sleep after an accept error other than EAGAIN, EWOULDBLOCK or EINTR (for example no free
// descriptors), so a caller looping on accepter does not spin while the error lasts.
constexpr int kPauseErreurMs = 60;

std::string erreurSysteme(int code) { return std::strerror(code); }

// Sole owner of a descriptor: copying is deleted, and relacher hands out the fd and leaves -1 so
// the destructor closes nothing.
class Descripteur {
 public:
  explicit Descripteur(int fd = -1) : fd_(fd) {}
  ~Descripteur() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descripteur(const Descripteur&) = delete;
  Descripteur& operator=(const Descripteur&) = delete;
  int get() const { return fd_; }
  int relacher() {
    const int f = fd_;
    fd_ = -1;
    return f;
  }

 private:
  int fd_;
};

class FluxSocket : public Flux {
 public:
  FluxSocket(int fd, std::string pair) : fd_(fd), pair_(std::move(pair)) {}

  // Retries only on EINTR and returns recv's result unchanged: 0 when the peer closed, negative on
  // error or once the receive timeout expires.
  std::ptrdiff_t lire(char* tampon, std::size_t taille) override {
    while (true) {
      const auto n = ::recv(fd_.get(), tampon, taille, 0);
      if (n < 0 && errno == EINTR) continue;
      return n;
    }
  }

  // Loops because send may take only part of the data; MSG_NOSIGNAL turns a closed peer into an
  // error instead of SIGPIPE. Returns false on any failure, and bytes already sent stay sent.
  bool ecrire(std::string_view o) override {
    while (!o.empty()) {
      const auto n = ::send(fd_.get(), o.data(), o.size(), MSG_NOSIGNAL);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      o.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
  }

  std::string adressePair() const override { return pair_; }

 private:
  Descripteur fd_;
  std::string pair_;
};

class EcouteurSocket : public Ecouteur {
 public:
  EcouteurSocket(int fd, std::uint16_t port) : fd_(fd), port_(port) {}

  std::unique_ptr<Flux> accepter(int attenteMs) override {
    pollfd p{fd_.get(), POLLIN, 0};
    // Returns nullptr when attenteMs elapses (poll gives 0) or when poll fails.
    if (::poll(&p, 1, attenteMs) <= 0) return nullptr;
    sockaddr_in pair{};
    socklen_t taille = sizeof pair;
    // accept4 without SOCK_NONBLOCK yields a blocking socket; SOCK_CLOEXEC keeps it out of child
    // processes.
    const int fd = ::accept4(fd_.get(), reinterpret_cast<sockaddr*>(&pair), &taille, SOCK_CLOEXEC);
    if (fd < 0) {
      if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
        std::this_thread::sleep_for(std::chrono::milliseconds(kPauseErreurMs));
      return nullptr;
    }
    // Connexion bloquante, délais de 5 s.
    const timeval delai{kDelaiConnexionS, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &delai, sizeof delai);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &delai, sizeof delai);
    const int un = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &un, sizeof un);
    // Stays empty if inet_ntop fails.
    char texte[INET_ADDRSTRLEN] = "";
    ::inet_ntop(AF_INET, &pair.sin_addr, texte, sizeof texte);
    return std::make_unique<FluxSocket>(fd, texte);
  }

  std::uint16_t port() const override { return port_; }

 private:
  Descripteur fd_;
  std::uint16_t port_;
};

}  // namespace

// On each failure, ecouteur stays null and erreur holds the strerror text of errno.
OuvertureEcouteur ouvrirEcouteur(std::uint16_t port) {
  OuvertureEcouteur r;
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    r.echec = OuvertureEcouteur::Echec::Ouverture;
    r.erreur = erreurSysteme(errno);
    return r;
  }
  // Closes fd on every early return below.
  Descripteur proprio(fd);
  // Sous POSIX, SO_REUSEADDR permet seulement de reprendre un port dont les anciennes connexions
  // attendent leur fin (TIME_WAIT) ; un port tenu par un autre écouteur reste refusé.
  const int un = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &un, sizeof un);
  sockaddr_in adresse{};
  adresse.sin_family = AF_INET;
  adresse.sin_addr.s_addr = htonl(INADDR_ANY);
  // Port 0 lets the system choose one; htons puts it in network order.
  adresse.sin_port = htons(port);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse) < 0 || ::listen(fd, SOMAXCONN) < 0) {
    r.echec = OuvertureEcouteur::Echec::Ouverture;
    r.erreur = erreurSysteme(errno);
    return r;
  }
  // Reads back the real port, which is needed when 0 was requested.
  sockaddr_in reelle{};
  socklen_t taille = sizeof reelle;
  if (::getsockname(fd, reinterpret_cast<sockaddr*>(&reelle), &taille) < 0) {
    r.echec = OuvertureEcouteur::Echec::Adresse;
    r.erreur = erreurSysteme(errno);
    return r;
  }
  // Keeps the existing flags and adds O_NONBLOCK.
  const int drapeaux = ::fcntl(fd, F_GETFL, 0);
  if (drapeaux < 0 || ::fcntl(fd, F_SETFL, drapeaux | O_NONBLOCK) < 0) {
    r.echec = OuvertureEcouteur::Echec::Configuration;
    r.erreur = erreurSysteme(errno);
    return r;
  }
  // relacher moves ownership to EcouteurSocket, so proprio no longer closes the descriptor.
  r.ecouteur = std::make_unique<EcouteurSocket>(proprio.relacher(), ntohs(reelle.sin_port));
  return r;
}

std::optional<std::uint32_t> adresseLocaleVers(std::uint32_t ip, std::uint16_t port) {
  Descripteur fd(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0));
  if (fd.get() < 0) return std::nullopt;
  sockaddr_in locale{};
  locale.sin_family = AF_INET;
  locale.sin_addr.s_addr = htonl(INADDR_ANY);
  if (::bind(fd.get(), reinterpret_cast<sockaddr*>(&locale), sizeof locale) < 0) return std::nullopt;
  sockaddr_in cible{};
  cible.sin_family = AF_INET;
  // ip is already in network order and is copied as is.
  cible.sin_addr.s_addr = ip;
  cible.sin_port = htons(port);
  // « connect » d'une socket UDP : le système choisit la route et l'adresse source, sans envoi.
  if (::connect(fd.get(), reinterpret_cast<sockaddr*>(&cible), sizeof cible) < 0) return std::nullopt;
  sockaddr_in choisie{};
  socklen_t taille = sizeof choisie;
  if (::getsockname(fd.get(), reinterpret_cast<sockaddr*>(&choisie), &taille) < 0) return std::nullopt;
  // Returned in network order, like the ip argument.
  return choisie.sin_addr.s_addr;
}

}  // namespace nakori::lan
