#pragma once
// Outils des tests sur de vraies sockets : toujours la boucle locale (127.0.0.0/8), avec des adresses
// sources différentes (127.0.0.2, 127.0.0.3…) pour jouer plusieurs appareils.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include <boost/json/parse.hpp>

namespace nakori::lan::essai {

// Connexion depuis `source` (127.x.y.z) vers 127.0.0.1:port ; -1 en cas d'échec.
inline int connecterDepuis(std::uint16_t port, const char* source = "127.0.0.1") {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in s{};
  s.sin_family = AF_INET;
  ::inet_pton(AF_INET, source, &s.sin_addr);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(port);
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const timeval delai{10, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &delai, sizeof delai);
  ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &delai, sizeof delai);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&s), sizeof s) != 0 ||
      ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

inline void envoyer(int fd, const std::string& octets) { ::send(fd, octets.data(), octets.size(), MSG_NOSIGNAL); }

// Lit jusqu'à la fermeture par le serveur (ou le délai de 10 s de la socket).
inline std::string lireTout(int fd) {
  std::string r;
  char b[65536];
  for (ssize_t n; (n = ::recv(fd, b, sizeof b, 0)) > 0;) r.append(b, static_cast<std::size_t>(n));
  return r;
}

// Vrai quand le serveur a fermé la connexion (lecture de fin ou remise à zéro) dans `attenteMs`.
inline bool fermeeDans(int fd, int attenteMs) {
  const auto fin = std::chrono::steady_clock::now() + std::chrono::milliseconds(attenteMs);
  char b[4096];
  while (std::chrono::steady_clock::now() < fin) {
    pollfd p{fd, POLLIN, 0};
    const auto reste = std::chrono::duration_cast<std::chrono::milliseconds>(fin - std::chrono::steady_clock::now());
    if (::poll(&p, 1, static_cast<int>(std::max<long>(reste.count(), 0))) <= 0) return false;
    if (::recv(fd, b, sizeof b, MSG_DONTWAIT) <= 0) return true;
  }
  return false;
}

struct Reponse {
  int code = 0;
  std::string brut;
  boost::json::value corps;
};

inline Reponse analyser(const std::string& brut) {
  Reponse r;
  r.brut = brut;
  if (brut.size() < 12) return r;
  r.code = std::stoi(brut.substr(9, 3));
  const auto fin = brut.find("\r\n\r\n");
  boost::system::error_code ec;
  if (fin != std::string::npos) r.corps = boost::json::parse(brut.substr(fin + 4), ec);
  return r;
}

// Une requête complète depuis `source` ; la réponse entière.
inline Reponse http(std::uint16_t port, const std::string& methode, const std::string& cible,
                    const std::string& corps = "", const std::string& jeton = "", const char* source = "127.0.0.1") {
  std::string req = methode + " " + cible + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
  if (!jeton.empty()) req += "Authorization: Bearer " + jeton + "\r\n";
  if (!corps.empty()) req += "Content-Length: " + std::to_string(corps.size()) + "\r\n";
  const int fd = connecterDepuis(port, source);
  if (fd < 0) return {};
  envoyer(fd, req + "\r\n" + corps);
  auto r = analyser(lireTout(fd));
  ::close(fd);
  return r;
}

}  // namespace nakori::lan::essai
