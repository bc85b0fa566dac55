#include "plateforme/navigateur/serveur_fenetre.h"

#include <boost/asio/bind_executor.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/streambuf.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/asio/write.hpp>

#include <array>
#include <atomic>
#include <list>
#include <optional>
#include <stdexcept>
#include <thread>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#endif

namespace nakori::navigateur {
namespace asio = boost::asio;
using asio::ip::tcp;
using boost::system::error_code;

namespace {
class Connexion;

// Ni héritée par un processus lancé (FD_CLOEXEC), ni transmise sous Windows (HANDLE_FLAG_INHERIT).
template <typename Socket>
void nonHeritable(Socket& s) {
#ifdef _WIN32
  SetHandleInformation(reinterpret_cast<HANDLE>(static_cast<SOCKET>(s.native_handle())), HANDLE_FLAG_INHERIT, 0);
#else
  ::fcntl(s.native_handle(), F_SETFD, FD_CLOEXEC);
#endif
}
}  // namespace

struct ServeurFenetre::Interne {
  ServiceFenetre& service;
  CanalEvenements& canal;
  DelaisServeur delais;
  // Fil de la boucle seulement ; déclarés avant la boucle, qui détruit les connexions.
  int ouvertes = 0;                             // connexions qui comptent dans la borne
  std::list<std::weak_ptr<Connexion>> enTete;   // tête pas encore reçue, de la plus ancienne
  std::atomic<Horloge::rep> saturation{0};      // dernière connexion écartée (0 : jamais)
  asio::io_context io;
  tcp::acceptor ecoute{io};
  asio::thread_pool travail{2};
  std::thread boucle;

  Interne(ServiceFenetre& s, CanalEvenements& c, DelaisServeur d) : service(s), canal(c), delais(d) {}
  void accepter();
  void noterSaturation() { saturation = Horloge::now().time_since_epoch().count(); }
};

namespace {

class Connexion : public std::enable_shared_from_this<Connexion> {
 public:
  Connexion(tcp::socket socket, ServeurFenetre::Interne& serveur)
      : socket_(std::move(socket)), serveur_(serveur), minuterie_(socket_.get_executor()),
        tampon_(kTeteMaxFenetre) {
    ++serveur_.ouvertes;
  }
  // Détruite sur le fil de la boucle : dernier gestionnaire fini, ou boucle arrêtée.
  ~Connexion() { liberer(); }

  void commencer() {
    place_ = serveur_.enTete.insert(serveur_.enTete.end(), weak_from_this());
    armer(serveur_.delais.tete);
    asio::async_read_until(socket_, tampon_, "\r\n\r\n",
                           [soi = shared_from_this()](error_code ec, std::size_t n) { soi->teteLue(ec, n); });
  }

  void armer(std::chrono::milliseconds delai) {
    minuterie_.expires_after(delai);
    minuterie_.async_wait([soi = shared_from_this()](error_code ec) {
      if (!ec) soi->fermer();
    });
  }

  // Écartée pour faire place (borne atteinte) : sa place est rendue aussitôt.
  void ecarter() { fermer(); }

 private:
  void liberer() {
    if (place_) {
      serveur_.enTete.erase(*place_);
      place_.reset();
    }
    if (compte_) {
      compte_ = false;
      --serveur_.ouvertes;
    }
  }

  void fermer() {
    liberer();
    error_code ignore;
    socket_.shutdown(tcp::socket::shutdown_both, ignore);
    socket_.close(ignore);
    minuterie_.cancel();
    if (evenement_) {
      serveur_.canal.fermer(*evenement_);
      evenement_.reset();
    }
  }

  void teteLue(error_code ec, std::size_t n) {
    if (ec) return fermer();  // tête trop longue, pair parti ou délai
    if (place_) {  // tête reçue : la connexion n'est plus de celles qu'on écarte
      serveur_.enTete.erase(*place_);
      place_.reset();
    }
    armer(serveur_.delais.lecture);
    const std::string tete(asio::buffers_begin(tampon_.data()), asio::buffers_begin(tampon_.data()) + n);
    tampon_.consume(n);
    auto requete = analyserTeteFenetre(tete);
    if (!requete) return envoyer(ReponseFenetre{400, "text/plain; charset=utf-8", "Requête illisible", {}, {}, false});
    requete_ = std::move(*requete);
    const auto longueur = requete_.longueurCorps();
    if (longueur > kCorpsMaxFenetre)
      return envoyer(ReponseFenetre{413, "text/plain; charset=utf-8", "Corps trop grand", {}, {}, false});
    corps_.resize(static_cast<std::size_t>(longueur));
    const auto deja = std::min(tampon_.size(), corps_.size());
    asio::buffer_copy(asio::buffer(corps_.data(), deja), tampon_.data());
    tampon_.consume(deja);
    if (deja == corps_.size()) return corpsLu({});
    asio::async_read(socket_, asio::buffer(corps_.data() + deja, corps_.size() - deja),
                     [soi = shared_from_this()](error_code e, std::size_t) { soi->corpsLu(e); });
  }

  void corpsLu(error_code ec) {
    if (ec) return fermer();
    minuterie_.cancel();
    requete_.corps = std::move(corps_);
    // Calcul hors de la boucle (une commande peut écrire un fichier), retour sur la boucle.
    asio::post(serveur_.travail, [soi = shared_from_this()] {
      auto reponse = soi->serveur_.service.traiter(soi->requete_);
      asio::post(soi->socket_.get_executor(), [soi, r = std::move(reponse)]() mutable {
        if (r.attendreEvenements) soi->attendreEvenements();
        else soi->envoyer(std::move(r));
      });
    });
  }

  // Attente longue : finie par un évènement, le délai, ou la page partie (lecture qui échoue).
  void attendreEvenements() {
    std::weak_ptr<Connexion> faible = shared_from_this();
    auto executeur = socket_.get_executor();
    evenement_ = serveur_.canal.ouvrir([faible, executeur] {
      asio::post(executeur, [faible] {
        if (auto soi = faible.lock()) soi->minuterie_.cancel();
      });
    });
    minuterie_.expires_after(serveur_.delais.evenements);
    minuterie_.async_wait([soi = shared_from_this()](error_code) {
      if (!soi->socket_.is_open() || !soi->evenement_) return;
      soi->serveur_.canal.fermer(*soi->evenement_);
      soi->evenement_.reset();
      soi->envoyer(reponseEvenements(soi->serveur_.canal.prendre()));
    });
    socket_.async_read_some(asio::buffer(sonde_), [soi = shared_from_this()](error_code e, std::size_t) {
      if (e && soi->evenement_) soi->fermer();  // fenêtre fermée ou rechargée
    });
    // Un évènement publié avant l'ouverture n'a réveillé personne.
    if (serveur_.canal.aEvenements()) minuterie_.cancel();
  }

  void envoyer(ReponseFenetre r) {
    reponse_ = std::move(r);
    entete_ = teteReponseFenetre(reponse_);
    std::array<asio::const_buffer, 2> morceaux{asio::buffer(entete_), asio::buffer(reponse_.octets().data(),
                                               requete_.methode == "HEAD" || reponse_.code == 204 ? 0 : reponse_.octets().size())};
    armer(serveur_.delais.lecture * 3);
    asio::async_write(socket_, morceaux, [soi = shared_from_this()](error_code, std::size_t) { soi->fermer(); });
  }

  tcp::socket socket_;
  ServeurFenetre::Interne& serveur_;
  asio::steady_timer minuterie_;
  asio::streambuf tampon_;
  RequeteFenetre requete_;
  std::string corps_;
  ReponseFenetre reponse_;
  std::string entete_;
  std::optional<int> evenement_;
  std::array<char, 1> sonde_{};
  std::optional<std::list<std::weak_ptr<Connexion>>::iterator> place_;
  bool compte_ = true;
};

}  // namespace

void ServeurFenetre::Interne::accepter() {
  ecoute.async_accept([this](error_code ec, tcp::socket socket) {
    if (ec == asio::error::operation_aborted || !ecoute.is_open()) return;
    if (!ec) {
      nonHeritable(socket);
      // Un processus local qui ouvrirait des connexions muettes sans fin ne prend pas tout : à la
      // borne, la plus ancienne sans tête cède sa place ; s'il n'y en a pas, la nouvelle est fermée.
      bool place = ouvertes < delais.connexionsMax;
      if (!place) {
        noterSaturation();
        while (!place && !enTete.empty()) {
          auto muette = enTete.front().lock();
          if (!muette) {
            enTete.pop_front();
            continue;
          }
          muette->ecarter();  // s'ôte de la liste
          place = ouvertes < delais.connexionsMax;
        }
      }
      if (place) std::make_shared<Connexion>(std::move(socket), *this)->commencer();
    }
    accepter();
  });
}

ServeurFenetre::ServeurFenetre(ServiceFenetre& service, CanalEvenements& canal, DelaisServeur delais)
    : interne_(std::make_unique<Interne>(service, canal, delais)) {}

ServeurFenetre::~ServeurFenetre() {
  if (!interne_) return;
  interne_->io.stop();
  if (interne_->boucle.joinable()) interne_->boucle.join();
  interne_->travail.join();
}

std::uint16_t ServeurFenetre::demarrer(std::uint16_t prefere) {
  auto& i = *interne_;
  error_code ec;
  auto ecouter = [&](std::uint16_t port) {
    ec.clear();
    error_code ignore;
    if (i.ecoute.is_open()) i.ecoute.close(ignore);
    const tcp::endpoint point(asio::ip::make_address_v4("127.0.0.1"), port);
    i.ecoute.open(point.protocol(), ec);
    if (!ec) nonHeritable(i.ecoute);
#ifndef _WIN32
    // Port d'une instance finie (connexions en attente de fermeture) ; sous Windows, l'option
    // permettrait de prendre un port encore écouté : jamais.
    if (!ec) i.ecoute.set_option(asio::socket_base::reuse_address(true), ec);
#endif
    if (!ec) i.ecoute.bind(point, ec);
    if (!ec) i.ecoute.listen(asio::socket_base::max_listen_connections, ec);
  };
  if (prefere != 0) ecouter(prefere);
  if (prefere == 0 || ec) ecouter(0);
  if (ec) throw std::runtime_error("Serveur de la fenêtre impossible : " + ec.message());
  const auto choisi = i.ecoute.local_endpoint().port();
  i.accepter();
  i.boucle = std::thread([&i] { i.io.run(); });
  return choisi;
}

bool ServeurFenetre::saturationRecente(std::chrono::milliseconds duree) const {
  const auto derniere = interne_->saturation.load();
  if (derniere == 0) return false;
  return Horloge::now() - Horloge::time_point(Horloge::duration(derniere)) < duree;
}

}  // namespace nakori::navigateur
