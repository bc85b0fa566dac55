// Boucle réseau du serveur : un fil d'événements pour toutes les connexions, des travailleurs pour
// les routes. Chaque connexion avance par étapes (tête, contrôle, corps, traitement, écriture,
// vidage), chacune sous son échéance ; aucune n'attend une autre.
#include <array>
#include <atomic>
#include <cstring>
#include <map>
#include <thread>
#include <unordered_map>

#include <boost/asio.hpp>

#include "lan/sockets.h"

namespace nakori::lan {
namespace {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using Instant = std::chrono::steady_clock::time_point;
using std::chrono::steady_clock;

constexpr auto kPauseErreurAcceptation = std::chrono::milliseconds(60);

class Connexion;

// Ce que les connexions partagent : boucle, travailleurs, service, bornes. Vit tant que son écouteur.
struct Boucle {
  explicit Boucle(const LimitesConnexions& l) : limites(l), travailleurs(l.travailleurs) {}

  const LimitesConnexions limites;
  asio::io_context io;
  asio::executor_work_guard<asio::io_context::executor_type> garde = asio::make_work_guard(io);
  asio::thread_pool travailleurs;
  std::shared_ptr<ServiceRequetes> service;

  // --- fil de la boucle seulement ---
  std::unordered_map<std::string, std::size_t> parAdresse;
  std::size_t ouvertes = 0;
  std::map<std::uint64_t, std::weak_ptr<Connexion>> enTete;  // par ordre d'arrivée
  std::uint64_t numero = 0;
  bool arrete = false;

  std::atomic<std::size_t> vivantes{0};  // objets Connexion encore en vie, sur tous les fils

  // La boucle peut finir : arrêtée et plus aucune connexion.
  void finSiPossible() {
    if (arrete && vivantes.load() == 0) asio::post(io, [this] { garde.reset(); });
  }
};

class Connexion : public std::enable_shared_from_this<Connexion> {
 public:
  Connexion(Boucle& b, tcp::socket s, std::string pair)
      : b_(b), socket_(std::move(s)), delai_(b.io), pair_(std::move(pair)), numero_(++b.numero) {
    ++b_.vivantes;
  }
  ~Connexion() {
    --b_.vivantes;
    b_.finSiPossible();
  }

  std::uint64_t numero() const { return numero_; }

  void demarrer() {
    ++b_.parAdresse[pair_];
    ++b_.ouvertes;
    b_.enTete.emplace(numero_, weak_from_this());
    armer(steady_clock::now() + b_.limites.delaiTete);
    lire();
  }

  void fermer() {
    if (ferme_) return;
    ferme_ = true;
    boost::system::error_code ec;
    socket_.close(ec);
    delai_.cancel();
    ++generation_;
    b_.enTete.erase(numero_);
    if (auto it = b_.parAdresse.find(pair_); it != b_.parAdresse.end() && --it->second == 0) b_.parAdresse.erase(it);
    --b_.ouvertes;
  }

 private:
  enum class Phase { Tete, Autorisation, Corps, Traitement, Ecriture, Vidage };

  // Une seule échéance à la fois ; un rappel périmé est reconnu à sa génération.
  void armer(Instant echeance) {
    const auto g = ++generation_;
    delai_.expires_at(echeance);
    delai_.async_wait([self = shared_from_this(), g](boost::system::error_code ec) {
      if (!ec && g == self->generation_) self->echeance();
    });
  }
  void desarmer() {
    ++generation_;
    delai_.cancel();
  }
  Instant echeanceDebit(std::uint64_t octets) const {
    return steady_clock::now() + b_.limites.grace +
           std::chrono::milliseconds(octets * 1000 / std::max<std::uint64_t>(b_.limites.debitMin, 1));
  }

  void echeance() {
    if (ferme_) return;
    if (phase_ == Phase::Corps) {
      boost::system::error_code ec;
      socket_.cancel(ec);  // la lecture en cours s'arrête
      analyseur_.terminerCorps();  // corps trop lent : gardé tel que reçu
      return traiter();
    }
    fermer();  // tête incomplète, réponse non lue, vidage fini
  }

  void lire() {
    socket_.async_read_some(asio::buffer(tampon_), [self = shared_from_this()](boost::system::error_code ec, std::size_t n) {
      self->recu(ec, n);
    });
  }

  void recu(boost::system::error_code ec, std::size_t n) {
    // Lecture annulée quand le corps trop lent est traité tel quel : ce qui arrive ensuite est ignoré.
    if (ferme_ || ec == asio::error::operation_aborted) return;
    if (phase_ == Phase::Vidage) return ec ? fermer() : lire();
    if (phase_ != Phase::Tete && phase_ != Phase::Corps) return;
    if (ec) {
      if (phase_ != Phase::Corps) return fermer();
      analyseur_.terminerCorps();  // le pair a fermé : corps tel que reçu
      return traiter();
    }
    const auto etape = analyseur_.recevoir({tampon_.data(), n});
    if (etape == AnalyseurRequete::Etape::Invalide) return fermer();
    if (etape == AnalyseurRequete::Etape::Tete) return lire();
    if (phase_ == Phase::Tete) return teteLue();
    if (etape == AnalyseurRequete::Etape::Complete) return traiter();
    lire();
  }

  void teteLue() {
    b_.enTete.erase(numero_);
    desarmer();
    auto& r = analyseur_.requete();
    r.adressePair = pair_;
    if (auto refus = b_.service->controlerTete(r)) return repondre(std::move(*refus));
    if (!b_.service->autoriserAvantCorps(r)) return lireCorps();
    phase_ = Phase::Autorisation;
    asio::post(b_.travailleurs, [self = shared_from_this()] {
      auto refus = self->b_.service->autoriser(self->analyseur_.requete());
      asio::post(self->b_.io, [self, refus = std::move(refus)]() mutable {
        if (self->ferme_) return;
        if (refus) return self->repondre(std::move(*refus));
        self->lireCorps();
      });
    });
  }

  void lireCorps() {
    if (analyseur_.etape() == AnalyseurRequete::Etape::Complete) return traiter();
    phase_ = Phase::Corps;
    armer(echeanceDebit(analyseur_.corpsRestant()));
    lire();
  }

  void traiter() {
    phase_ = Phase::Traitement;
    desarmer();
    asio::post(b_.travailleurs, [self = shared_from_this()] {
      self->b_.service->traiter(std::move(self->analyseur_.requete()), [self](ReponseHttp r) {
        asio::post(self->b_.io, [self, r = std::move(r)]() mutable { self->repondre(std::move(r)); });
      });
    });
  }

  void repondre(ReponseHttp r) {
    if (ferme_) return;
    phase_ = Phase::Ecriture;
    reponse_ = std::move(r);
    tete_ = teteReponse(reponse_);
    std::vector<asio::const_buffer> morceaux{asio::buffer(tete_)};
    for (const auto& m : reponse_.corps) morceaux.push_back(asio::buffer(m.vue().data(), m.vue().size()));
    armer(echeanceDebit(tete_.size() + reponse_.longueur()));
    asio::async_write(socket_, morceaux, [self = shared_from_this()](boost::system::error_code ec, std::size_t) {
      self->ecrit(ec);
    });
  }

  // Fermeture en douceur : ce que le pair envoie encore (un corps refusé) est lu et jeté, pour que
  // la fermeture ne le remette pas à zéro avant qu'il ait lu la réponse.
  void ecrit(boost::system::error_code ec) {
    if (ferme_) return;
    if (ec) return fermer();
    socket_.shutdown(tcp::socket::shutdown_send, ec);
    phase_ = Phase::Vidage;
    armer(steady_clock::now() + b_.limites.vidage);
    lire();
  }

  Boucle& b_;
  tcp::socket socket_;
  asio::steady_timer delai_;
  const std::string pair_;
  const std::uint64_t numero_;
  std::uint64_t generation_ = 0;
  Phase phase_ = Phase::Tete;
  bool ferme_ = false;
  AnalyseurRequete analyseur_;
  std::array<char, 16384> tampon_;
  ReponseHttp reponse_;
  std::string tete_;
};

class EcouteurAsio : public Ecouteur {
 public:
  explicit EcouteurAsio(const LimitesConnexions& l) : b_(l), accepteur_(b_.io), pause_(b_.io) {}

  ~EcouteurAsio() override {
    asio::post(b_.io, [this] { fermerTout(); });
    if (!fil_.joinable()) {  // jamais servi
      b_.garde.reset();
      b_.io.run();
    }
    b_.travailleurs.join();
    if (fil_.joinable()) fil_.join();
  }

  OuvertureEcouteur::Echec ouvrir(std::uint16_t port, std::string& erreur) {
    boost::system::error_code ec;
    auto echec = [&](OuvertureEcouteur::Echec e) {
      erreur = ec.message();
      return e;
    };
    if (accepteur_.open(tcp::v4(), ec)) return echec(OuvertureEcouteur::Echec::Ouverture);
#ifndef _WIN32
    // Sous POSIX, reprend seulement un port dont les anciennes connexions attendent leur fin
    // (TIME_WAIT) ; sous Windows la même option laisserait prendre un port déjà tenu.
    accepteur_.set_option(tcp::acceptor::reuse_address(true), ec);
#endif
    if (accepteur_.bind(tcp::endpoint(asio::ip::address_v4::any(), port), ec) ||
        accepteur_.listen(tcp::acceptor::max_listen_connections, ec))
      return echec(OuvertureEcouteur::Echec::Ouverture);
    const auto local = accepteur_.local_endpoint(ec);
    if (ec) return echec(OuvertureEcouteur::Echec::Adresse);
    port_ = local.port();
    if (accepteur_.non_blocking(true, ec)) return echec(OuvertureEcouteur::Echec::Configuration);
    return OuvertureEcouteur::Echec::Aucun;
  }

  std::uint16_t port() const override { return port_; }

  void servir(std::shared_ptr<ServiceRequetes> service) override {
    b_.service = std::move(service);
    accepter();
    fil_ = std::thread([this] {
      b_.io.run();
      termine_ = true;
    });
  }

  void arreter() override {
    asio::post(b_.io, [this] {
      boost::system::error_code ec;
      accepteur_.close(ec);
      pause_.cancel();
      // Les connexions qui n'ont pas envoyé leur tête n'ont rien demandé : fermées.
      for (auto it = b_.enTete.begin(); it != b_.enTete.end();) {
        auto c = (it++)->second.lock();
        if (c) c->fermer();
      }
      b_.arrete = true;
      b_.finSiPossible();
    });
  }

  bool termine() const override { return termine_.load(); }

 private:
  void fermerTout() {
    boost::system::error_code ec;
    accepteur_.close(ec);
    pause_.cancel();
    b_.arrete = true;
    for (auto& [n, w] : toutes_)
      if (auto c = w.lock()) c->fermer();
    toutes_.clear();
    b_.finSiPossible();
  }

  void accepter() {
    accepteur_.async_accept([this](boost::system::error_code ec, tcp::socket s) {
      if (!accepteur_.is_open()) return;
      if (ec) {  // trop de descripteurs, connexion avortée : une pause, puis on reprend
        pause_.expires_after(kPauseErreurAcceptation);
        pause_.async_wait([this](boost::system::error_code e) {
          if (!e) accepter();
        });
        return;
      }
      admettre(std::move(s));
      accepter();
    });
  }

  void admettre(tcp::socket s) {
    boost::system::error_code ec;
    const auto distant = s.remote_endpoint(ec);
    if (ec) return;
    auto pair = distant.address().to_string();
    if (auto it = b_.parAdresse.find(pair);
        it != b_.parAdresse.end() && it->second >= b_.limites.parAdresse && pair != b_.limites.adresseSansBorne)
      return;
    // Plein : la plus ancienne connexion encore dans sa tête laisse la place ; aucune : refusée.
    if (b_.ouvertes >= b_.limites.total) {
      std::shared_ptr<Connexion> ancienne;
      while (!ancienne && !b_.enTete.empty()) {
        ancienne = b_.enTete.begin()->second.lock();
        if (!ancienne) b_.enTete.erase(b_.enTete.begin());
      }
      if (!ancienne) return;
      ancienne->fermer();
    }
    s.set_option(tcp::no_delay(true), ec);
    auto c = std::make_shared<Connexion>(b_, std::move(s), std::move(pair));
    oublierFermees();
    toutes_.emplace(c->numero(), c);
    c->demarrer();
  }

  // Les connexions finies quittent la liste de temps en temps (elle ne sert qu'à tout fermer).
  void oublierFermees() {
    if (toutes_.size() < 2 * b_.limites.total) return;
    std::erase_if(toutes_, [](const auto& e) { return e.second.expired(); });
  }

  Boucle b_;
  tcp::acceptor accepteur_;
  asio::steady_timer pause_;
  std::map<std::uint64_t, std::weak_ptr<Connexion>> toutes_;
  std::uint16_t port_ = 0;
  std::thread fil_;
  std::atomic<bool> termine_{false};
};

std::uint32_t versEntier(const asio::ip::address_v4::bytes_type& o) {
  std::uint32_t v;
  std::memcpy(&v, o.data(), 4);
  return v;
}

}  // namespace

OuvertureEcouteur ouvrirEcouteur(std::uint16_t port, const LimitesConnexions& limites) {
  OuvertureEcouteur r;
  auto e = std::make_unique<EcouteurAsio>(limites);
  r.echec = e->ouvrir(port, r.erreur);
  if (r.echec == OuvertureEcouteur::Echec::Aucun) r.ecouteur = std::move(e);
  return r;
}

std::optional<std::uint32_t> adresseLocaleVers(std::uint32_t ip, std::uint16_t port) {
  namespace ipn = asio::ip;
  asio::io_context io;
  ipn::udp::socket s(io);
  boost::system::error_code ec;
  if (s.open(ipn::udp::v4(), ec) || s.bind(ipn::udp::endpoint(ipn::address_v4::any(), 0), ec)) return std::nullopt;
  ipn::address_v4::bytes_type octets;
  std::memcpy(octets.data(), &ip, 4);  // ordre réseau, tel quel
  // « connect » d'une socket UDP : le système choisit la route et l'adresse source, sans envoi.
  if (s.connect(ipn::udp::endpoint(ipn::address_v4(octets), port), ec)) return std::nullopt;
  const auto locale = s.local_endpoint(ec);
  if (ec || !locale.address().is_v4()) return std::nullopt;
  return versEntier(locale.address().to_v4().to_bytes());
}

}  // namespace nakori::lan
