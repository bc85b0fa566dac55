// Écoute du serveur : une boucle d'événements par fil, chacune accepte et garde ses connexions
// (connexion_reseau.h) ; des travailleurs pour les gros corps.
#include <cstring>
#include <thread>

#include "lan/connexion_reseau.h"
#include "lan/sockets.h"

namespace nakori::lan {
namespace {

using reseau::asio::ip::tcp;
using reseau::Boucle;
using reseau::Connexion;
using std::chrono::steady_clock;
namespace asio = boost::asio;

constexpr auto kPauseErreurAcceptation = std::chrono::milliseconds(60);

class EcouteurAsio : public Ecouteur {
 public:
  explicit EcouteurAsio(const LimitesConnexions& l) : b_(l) { ecoutes_.push_back(std::make_unique<Ecoute>(*b_.ios[0])); }

  ~EcouteurAsio() override {
    asio::post(*b_.ios[0], [this] { fermerTout(); });
    if (fils_.empty())  // jamais servi
      for (std::size_t i = 0; i < b_.ios.size(); ++i) {
        b_.gardes[i].reset();
        b_.ios[i]->run();
      }
    b_.travailleurs.join();
    for (auto& f : fils_) f.join();
  }

  OuvertureEcouteur::Echec ouvrir(std::uint16_t port, std::string& erreur) {
    boost::system::error_code ec;
    auto echec = [&](OuvertureEcouteur::Echec e) {
      erreur = ec.message();
      return e;
    };
    auto& accepteur = ecoutes_[0]->accepteur;
    if (accepteur.open(tcp::v4(), ec)) return echec(OuvertureEcouteur::Echec::Ouverture);
#ifndef _WIN32
    // Sous POSIX, reprend seulement un port dont les anciennes connexions attendent leur fin
    // (TIME_WAIT) ; sous Windows la même option laisserait prendre un port déjà tenu.
    accepteur.set_option(tcp::acceptor::reuse_address(true), ec);
#endif
    if (accepteur.bind(tcp::endpoint(asio::ip::address_v4::any(), port), ec) ||
        accepteur.listen(tcp::acceptor::max_listen_connections, ec))
      return echec(OuvertureEcouteur::Echec::Ouverture);
    const auto local = accepteur.local_endpoint(ec);
    if (ec) return echec(OuvertureEcouteur::Echec::Adresse);
    port_ = local.port();
    if (accepteur.non_blocking(true, ec)) return echec(OuvertureEcouteur::Echec::Configuration);
    // Chaque autre boucle accepte sur la même écoute et garde ses connexions : aucune ne passe d'un
    // fil à l'autre.
    for (std::size_t i = 1; i < b_.ios.size(); ++i) {
      const auto copie = dupliquerEcoute(accepteur.native_handle());
      if (!copie) break;
      auto e = std::make_unique<Ecoute>(*b_.ios[i]);
      e->accepteur.assign(tcp::v4(), *copie, ec);
      if (!ec) e->accepteur.non_blocking(true, ec);
      if (ec) break;  // la copie est fermée avec l'accepteur
      ecoutes_.push_back(std::move(e));
    }
    return OuvertureEcouteur::Echec::Aucun;
  }

  std::uint16_t port() const override { return port_; }

  void servir(std::shared_ptr<ServiceRequetes> service) override {
    b_.service = std::move(service);
    for (auto& e : ecoutes_) asio::post(e->accepteur.get_executor(), [this, e = e.get()] { accepter(*e); });
    const auto n = b_.ios.size();
    actifs_ = n;
    for (std::size_t i = 0; i < n; ++i)
      fils_.emplace_back([this, i] {
        preparerFilReseau();
        b_.ios[i]->run();
        if (--actifs_ == 0) termine_ = true;
      });
  }

  void arreter() override {
    fermerEcoutes();
    asio::post(*b_.ios[0], [this] {
      // Les connexions qui n'ont pas envoyé leur tête n'ont rien demandé : fermées.
      std::lock_guard v(b_.verrou);
      b_.arrete = true;
      for (const auto id : b_.registre.enTete())
        if (auto it = b_.connexions.find(id); it != b_.connexions.end())
          if (auto c = it->second.lock()) c->poster(&Connexion::fermerSiEnTete);
      b_.finSiPossible();
    });
  }

  bool termine() const override { return termine_.load(); }

 private:
  // Une écoute par boucle (une seule quand le système ne partage pas la socket d'écoute).
  struct Ecoute {
    explicit Ecoute(asio::io_context& io) : accepteur(io), pause(io) {}
    tcp::acceptor accepteur;
    tcp::endpoint pair;
    asio::steady_timer pause;
    std::size_t prochaine = 0;
  };

  // Chacune sur sa boucle.
  void fermerEcoutes() {
    for (auto& e : ecoutes_)
      asio::post(e->accepteur.get_executor(), [e = e.get()] {
        boost::system::error_code ec;
        e->accepteur.close(ec);
        e->pause.cancel();
      });
  }

  void fermerTout() {
    fermerEcoutes();
    std::lock_guard v(b_.verrou);
    b_.arrete = true;
    for (auto& [n, w] : b_.connexions)
      if (auto c = w.lock()) c->poster(&Connexion::fermerPourArret);
    b_.finSiPossible();
  }

  void accepter(Ecoute& e) {
    // Écoute partagée : la connexion reste sur la boucle qui l'accepte ; sinon, à tour de rôle.
    auto& io = ecoutes_.size() > 1 ? static_cast<asio::io_context&>(e.accepteur.get_executor().context())
                                   : *b_.ios[e.prochaine++ % b_.ios.size()];
    e.accepteur.async_accept(io, e.pair, [this, &e](boost::system::error_code ec, tcp::socket s) {
      if (!e.accepteur.is_open()) return;
      if (ec) {  // trop de descripteurs, connexion avortée : une pause, puis on reprend
        e.pause.expires_after(kPauseErreurAcceptation);
        e.pause.async_wait([this, &e](boost::system::error_code erreur) {
          if (!erreur) accepter(e);
        });
        return;
      }
      admettre(std::move(s), e.pair);
      accepter(e);
    });
  }

  void admettre(tcp::socket s, const tcp::endpoint& distant) {
    auto pair = distant.address().to_string();
    boost::system::error_code ec;
    s.set_option(tcp::no_delay(true), ec);
    s.non_blocking(true, ec);  // les écritures sont faites à la main (ecrireSuite)
    const auto maintenant = steady_clock::now();
    std::shared_ptr<Connexion> nouvelle, cedante;
    bool sansPlace = false;
    {
      std::lock_guard v(b_.verrou);
      if (b_.arrete) return;
      const auto admission = b_.registre.admission(pair);
      if (admission == RegistreConnexions::Admission::AdressePleine) return;
      if (admission == RegistreConnexions::Admission::Pleine) {
        // Plein : une connexion cède sa place (registre_connexions.h) ; aucune : 503 à la nouvelle.
        if (const auto id = b_.registre.cedante(maintenant)) {
          b_.reveiller(b_.registre.fermer(*id));
          if (auto it = b_.connexions.find(*id); it != b_.connexions.end()) cedante = it->second.lock();
        } else {
          sansPlace = true;
        }
      }
      const auto id = ++b_.numero;
      if (!sansPlace) b_.registre.ouvrir(id, pair, maintenant);
      // Sans make_shared : la mémoire de la connexion part avec elle, pas avec le dernier weak_ptr.
      nouvelle = std::shared_ptr<Connexion>(new Connexion(b_, std::move(s), std::move(pair), id));
      b_.connexions.emplace(id, nouvelle);
    }
    if (cedante) cedante->poster(&Connexion::ceder);
    nouvelle->poster(sansPlace ? &Connexion::refuserPlein : &Connexion::demarrer);
  }

  Boucle b_;
  std::vector<std::unique_ptr<Ecoute>> ecoutes_;
  std::uint16_t port_ = 0;
  std::vector<std::thread> fils_;
  std::atomic<std::size_t> actifs_{0};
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
