#pragma once
// Outils des tests sur de vraies sockets : toujours la boucle locale (127.0.0.0/8), avec des adresses
// sources différentes (127.0.0.2, 127.0.0.3…) pour jouer plusieurs appareils. Client Boost.Asio
// synchrone borné dans le temps : les mêmes tests tournent sous Linux et sous Windows.
#include <chrono>
#include <memory>
#include <string>

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/write.hpp>
#include <boost/json/parse.hpp>

namespace nakori::lan::essai {

namespace asio = boost::asio;
using asio::ip::tcp;

inline constexpr auto kDelaiSocket = std::chrono::seconds(10);

// Une connexion cliente ; invalide si la connexion a échoué. Chaque opération est bornée dans le temps.
class Client {
 public:
  Client() = default;
  // `reception` : tampon de réception réduit (un lecteur lent), 0 pour celui du système.
  Client(std::uint16_t port, const char* source, int reception = 0)
      : io_(std::make_unique<asio::io_context>()), s_(std::make_unique<tcp::socket>(*io_)) {
    boost::system::error_code ec;
    s_->open(tcp::v4(), ec);
    if (!ec && reception > 0) s_->set_option(asio::socket_base::receive_buffer_size(reception), ec);
    if (!ec) s_->bind(tcp::endpoint(asio::ip::make_address_v4(source, ec), 0), ec);
    if (!ec) s_->connect(tcp::endpoint(asio::ip::address_v4::loopback(), port), ec);
    if (ec) s_.reset();
  }
  bool valide() const { return s_ != nullptr; }
  void fermer() { s_.reset(); }

  void envoyer(const std::string& octets) {
    if (!s_) return;
    bool fini = false;
    asio::async_write(*s_, asio::buffer(octets), [&](boost::system::error_code, std::size_t) { fini = true; });
    attendre(fini, std::chrono::steady_clock::now() + kDelaiSocket);
  }

  // Lit jusqu'à la fermeture par le serveur, en gardant les octets dans `recu` s'il est donné. Vrai si
  // la fermeture (fin ou remise à zéro) arrive avant `fin`.
  bool lireJusquALaFermeture(std::chrono::steady_clock::time_point fin, std::string* recu) {
    if (!s_) return true;
    char b[65536];
    for (;;) {
      bool fini = false;
      boost::system::error_code erreur;
      std::size_t n = 0;
      s_->async_read_some(asio::buffer(b), [&](boost::system::error_code ec, std::size_t lus) {
        erreur = ec;
        n = lus;
        fini = true;
      });
      if (!attendre(fini, fin)) return false;
      if (erreur) return true;
      if (recu) recu->append(b, n);
    }
  }

 private:
  // Fait tourner la boucle jusqu'à la fin de l'opération ou l'échéance ; annule l'opération en retard.
  bool attendre(bool& fini, std::chrono::steady_clock::time_point fin) {
    io_->restart();
    while (!fini && std::chrono::steady_clock::now() < fin && io_->run_one_until(fin) > 0) {
    }
    if (fini) return true;
    boost::system::error_code ec;
    s_->cancel(ec);
    io_->restart();
    while (!fini && io_->run_one() > 0) {
    }
    return false;
  }

  std::unique_ptr<asio::io_context> io_;
  std::unique_ptr<tcp::socket> s_;
};

// Connexion depuis `source` (127.x.y.z) vers 127.0.0.1:port.
inline Client connecterDepuis(std::uint16_t port, const char* source = "127.0.0.1") { return Client(port, source); }

// Ce qui arrive dans `attenteMs` (moins si le serveur ferme avant).
inline std::string lirePendant(Client& c, int attenteMs) {
  std::string r;
  c.lireJusquALaFermeture(std::chrono::steady_clock::now() + std::chrono::milliseconds(attenteMs), &r);
  return r;
}

inline void envoyer(Client& c, const std::string& octets) { c.envoyer(octets); }

// Lit jusqu'à la fermeture par le serveur (ou 10 s).
inline std::string lireTout(Client& c) {
  std::string r;
  c.lireJusquALaFermeture(std::chrono::steady_clock::now() + kDelaiSocket, &r);
  return r;
}

// Vrai quand le serveur a fermé la connexion (lecture de fin ou remise à zéro) dans `attenteMs`.
inline bool fermeeDans(Client& c, int attenteMs) {
  return c.lireJusquALaFermeture(std::chrono::steady_clock::now() + std::chrono::milliseconds(attenteMs), nullptr);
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

// Envoie les octets bruts depuis `source`, lit jusqu'à la fermeture par le serveur.
inline std::string echanger(std::uint16_t port, const std::string& octets, const char* source = "127.0.0.1") {
  auto c = connecterDepuis(port, source);
  if (!c.valide()) return "connexion refusée";
  c.envoyer(octets);
  return lireTout(c);
}

// Une requête complète depuis `source` ; la réponse entière.
inline Reponse http(std::uint16_t port, const std::string& methode, const std::string& cible,
                    const std::string& corps = "", const std::string& jeton = "", const char* source = "127.0.0.1") {
  std::string req = methode + " " + cible + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
  if (!jeton.empty()) req += "Authorization: Bearer " + jeton + "\r\n";
  if (!corps.empty()) req += "Content-Length: " + std::to_string(corps.size()) + "\r\n";
  auto c = connecterDepuis(port, source);
  if (!c.valide()) return {};
  c.envoyer(req + "\r\n" + corps);
  return analyser(lireTout(c));
}

}  // namespace nakori::lan::essai
