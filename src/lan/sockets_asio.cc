// Boucle réseau du serveur : une boucle d'événements par fil (chaque connexion reste sur la sienne),
// des travailleurs pour les gros corps. Chaque connexion avance par étapes (tête, contrôle, corps,
// traitement, attente d'envoi, écriture, vidage), chacune sous son échéance ; aucune n'attend une
// autre. Le registre (registre_connexions.h) partage les places entre adresses et sessions.
#include <array>
#include <atomic>
#include <cstring>
#include <mutex>
#include <span>
#include <thread>
#include <unordered_map>
#include <utility>

#include <boost/asio.hpp>

#include "lan/miroirs_envoi.h"
#include "lan/plateforme_serveur.h"
#include "lan/sockets.h"

namespace nakori::lan {
namespace {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using std::chrono::steady_clock;
using Id = RegistreConnexions::Id;

constexpr auto kPauseErreurAcceptation = std::chrono::milliseconds(60);
// Un corps plus gros s'analyse sur un travailleur ; les autres routes passent sur le fil de la boucle.
constexpr std::size_t kCorpsSurPlace = 65536;
constexpr std::string_view kMessageSature = "Appareil maître saturé : réessayez dans un instant.";

class Connexion;

// Ce que les connexions partagent : boucle, travailleurs, service, registre. Vit tant que son écouteur.
struct Boucle {
  explicit Boucle(const LimitesConnexions& l)
      : limites(l), travailleurs(std::max<std::size_t>(l.travailleurs, 1)), registre(l) {
    for (std::size_t i = 0; i < std::max<std::size_t>(l.filsReseau, 1); ++i) {
      ios.push_back(std::make_unique<asio::io_context>(1));
      gardes.push_back(asio::make_work_guard(*ios.back()));
    }
  }

  const LimitesConnexions limites;
  std::vector<std::unique_ptr<asio::io_context>> ios;  // la première sert aussi l'écoute
  std::vector<asio::executor_work_guard<asio::io_context::executor_type>> gardes;
  asio::thread_pool travailleurs;
  std::shared_ptr<ServiceRequetes> service;

  MiroirsEnvoi miroirs{256 * 1024};

  std::mutex verrou;  // registre, connexions, pic
  RegistreConnexions registre;
  std::unordered_map<Id, std::weak_ptr<Connexion>> connexions;  // ouvertes, celles qui répondent 503 comprises
  std::size_t pic = 0;  // connexions ouvertes au plus fort depuis la dernière mémoire rendue

  std::atomic<bool> arrete{false};
  std::atomic<std::size_t> vivantes{0};  // objets Connexion encore en vie, sur tous les fils
  std::atomic<std::size_t> enSursis{0};  // connexions sans place qui écrivent leur 503
  std::atomic<Id> numero{0};

  // Connexions sans place qui reçoivent encore leur 503 ; au-delà, fermées sans réponse.
  std::size_t sursisMax() const { return std::max<std::size_t>(limites.total / 4, 4); }

  // La boucle peut finir : arrêtée et plus aucune connexion.
  void finSiPossible() {
    if (arrete.load() && vivantes.load() == 0)
      for (std::size_t i = 0; i < ios.size(); ++i) asio::post(*ios[i], [this, i] { gardes[i].reset(); });
  }

  // Sous le verrou.
  void reveiller(const std::vector<Id>& ids);
  void oublier(Id id);  // prend le verrou
};

class Connexion : public std::enable_shared_from_this<Connexion> {
 public:
  Connexion(Boucle& b, tcp::socket s, std::string pair, Id id)
      : b_(b), socket_(std::move(s)), delai_(socket_.get_executor()), pair_(std::move(pair)), id_(id) {
    ++b_.vivantes;
  }
  ~Connexion() {
    --b_.vivantes;
    b_.finSiPossible();
  }

  // Les méthodes publiques passent par la boucle de la connexion.
  void poster(void (Connexion::*methode)()) {
    asio::post(socket_.get_executor(), [self = shared_from_this(), methode] { ((*self).*methode)(); });
  }

  void demarrer() {
    debutPhase_ = steady_clock::now();
    armer(debutPhase_ + b_.limites.delaiTete);
    lire();
  }

  // Le serveur est plein : la place est déjà rendue au registre. Rien d'écrit encore : 503.
  void ceder() {
    if (ferme_) return;
    if (phase_ == Phase::Ecriture || phase_ == Phase::Vidage) return fermer(true);
    repondreSature();
  }

  // Nouvelle connexion sans place : 503 tout de suite.
  void refuserPlein() { repondreSature(); }

  // La place d'envoi attendue est donnée.
  void envoyerEnfin() {
    if (ferme_ || phase_ != Phase::Attente) return;
    envoiLourd_ = true;  // donnée par le registre : toujours comptée
    envoyer();
  }

  void fermerSiEnTete() {
    if (phase_ == Phase::Tete) fermer();
  }
  void fermerPourArret() { fermer(); }

  // `brutale` : remise à zéro, ce que le pair n'a pas lu est jeté par le système.
  void fermer(bool brutale = false) {
    if (ferme_) return;
    ferme_ = true;
    boost::system::error_code ec;
    if (brutale) socket_.set_option(asio::socket_base::linger(true, 0), ec);
    socket_.close(ec);
    delai_.cancel();
    ++generation_;
    if (sursis_) --b_.enSursis;
    b_.oublier(id_);
  }

 private:
  enum class Phase { Tete, Corps, Traitement, Attente, Ecriture, Vidage, Sursis };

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

  // Étape suivante, annoncée au registre (qui s'en sert pour choisir qui cède sa place).
  void passer(Phase p, EtapeConnexion e) {
    phase_ = p;
    debutPhase_ = steady_clock::now();
    octetsPhase_ = 0;
    std::lock_guard v(b_.verrou);
    b_.registre.avancer(id_, e, debutPhase_);
  }
  void compter(std::uint64_t octets) {
    octetsPhase_ = octets;
    std::lock_guard v(b_.verrou);
    b_.registre.compter(id_, octets);
  }
  // Au moins `debitMin` octets par seconde après la grâce, depuis le début de l'étape.
  Instant echeanceDebit() const {
    return debutPhase_ + b_.limites.grace +
           std::chrono::microseconds(octetsPhase_ * 1000000 / std::max<std::uint64_t>(b_.limites.debitMin, 1));
  }

  void echeance() {
    if (ferme_) return;
    if (sursis_) return fermer();  // 503 écrit puis vidé, ou pair qui ne lit pas
    const auto maintenant = steady_clock::now();
    switch (phase_) {
      case Phase::Corps:
        if (maintenant < echeanceDebit()) return armer(echeanceDebit());
        {
          boost::system::error_code ec;
          socket_.cancel(ec);  // la lecture en cours s'arrête
        }
        analyseur_.terminerCorps();  // corps trop lent : gardé tel que reçu
        return traiter();
      case Phase::Attente: {
        bool abandonnee;
        {
          std::lock_guard v(b_.verrou);
          abandonnee = b_.registre.abandonner(id_);
        }
        // Sinon la place vient d'être donnée : envoyerEnfin suit.
        if (abandonnee) repondreSature();
        return;
      }
      case Phase::Ecriture:
      case Phase::Vidage: return surveillerRemise();
      default: return fermer();  // tête incomplète, 503 remis, vidage fini
    }
  }

  void lire() {
    socket_.async_read_some(asio::buffer(tampon_), [self = shared_from_this()](boost::system::error_code ec, std::size_t n) {
      self->recu(ec, n);
    });
  }

  void recu(boost::system::error_code ec, std::size_t n) {
    // Lecture annulée (corps trop lent traité tel quel, place cédée) : ce qui arrive ensuite est ignoré.
    if (ferme_ || ec == asio::error::operation_aborted) return;
    if (phase_ == Phase::Vidage || phase_ == Phase::Sursis) return ec ? fermer() : lire();
    if (phase_ != Phase::Tete && phase_ != Phase::Corps) return;
    if (ec) {
      if (phase_ != Phase::Corps) return fermer();
      analyseur_.terminerCorps();  // le pair a fermé : corps tel que reçu
      return traiter();
    }
    const auto etape = analyseur_.recevoir({tampon_.data(), n});
    if (etape == AnalyseurRequete::Etape::Invalide) return fermer();
    if (etape == AnalyseurRequete::Etape::Tete || (phase_ == Phase::Corps && etape == AnalyseurRequete::Etape::Corps)) {
      compter(octetsPhase_ + n);
      return lire();
    }
    if (phase_ == Phase::Tete) return teteLue();
    requeteEntiere_ = true;
    traiter();
  }

  void teteLue() {
    desarmer();
    passer(Phase::Traitement, EtapeConnexion::Traitement);
    auto& r = analyseur_.requete();
    r.adressePair = pair_;
    if (auto refus = b_.service->controlerTete(r)) return repondre(std::move(*refus));
    if (b_.service->autoriserAvantCorps(r))
      if (auto refus = b_.service->autoriser(r)) return repondre(std::move(*refus));
    if (analyseur_.etape() == AnalyseurRequete::Etape::Complete) {
      requeteEntiere_ = true;
      return traiter();
    }
    passer(Phase::Corps, EtapeConnexion::Corps);
    armer(echeanceDebit());
    lire();
  }

  void traiter() {
    desarmer();
    if (phase_ != Phase::Traitement) passer(Phase::Traitement, EtapeConnexion::Traitement);
    session_ = b_.service->session(analyseur_.requete());
    // Sur la boucle de la connexion (route servie sur place) : la réponse part aussitôt.
    auto fin = [self = shared_from_this()](ReponseHttp r) {
      asio::dispatch(self->socket_.get_executor(), [self, r = std::move(r)]() mutable { self->repondre(std::move(r)); });
    };
    if (analyseur_.requete().corps.size() <= kCorpsSurPlace)
      return b_.service->traiter(std::move(analyseur_.requete()), std::move(fin));
    asio::post(b_.travailleurs, [self = shared_from_this(), fin = std::move(fin)]() mutable {
      self->b_.service->traiter(std::move(self->analyseur_.requete()), std::move(fin));
    });
  }

  void repondre(ReponseHttp r) {
    if (ferme_ || sursis_) return;  // place cédée pendant le traitement : le 503 est parti
    reponse_ = std::move(r);
    if (reponse_.longueur() >= b_.limites.reponseLourde) {
      bool prise;
      {
        std::lock_guard v(b_.verrou);
        prise = b_.registre.prendreEnvoi(id_, session_);
        envoiLourd_ = b_.registre.envoiCompte(id_);
      }
      if (!prise) {
        passer(Phase::Attente, EtapeConnexion::Attente);
        return armer(debutPhase_ + b_.limites.attenteEnvoi);
      }
    }
    envoyer();
  }

  void repondreSature() {
    if (ferme_) return;
    if (!sursis_) {
      if (b_.enSursis.fetch_add(1) >= b_.sursisMax()) {
        --b_.enSursis;
        return fermer();
      }
      sursis_ = true;
      std::lock_guard v(b_.verrou);
      b_.reveiller(b_.registre.fermer(id_));  // la place est rendue tout de suite
    }
    boost::system::error_code ec;
    socket_.cancel(ec);  // une lecture de tête ou de corps en cours s'arrête
    reponse_ = refus(503, kMessageSature);
    envoyer();
  }

  void envoyer() {
    if (!sursis_) passer(Phase::Ecriture, EtapeConnexion::Ecriture);
    phase_ = Phase::Ecriture;
    debutPhase_ = steady_clock::now();
    octetsPhase_ = 0;
    tete_ = teteReponse(reponse_);
    total_ = tete_.size() + reponse_.longueur();
    segments_.clear();
    segments_.push_back({tete_, nullptr});
    for (const auto& m : reponse_.corps)
      if (!m.vue().empty()) segments_.push_back({m.vue(), b_.miroirs.pour(m.partage)});
    segment_ = decalage_ = 0;
    armer(sursis_ ? debutPhase_ + b_.limites.vidage : echeanceDebit());
    ecrireSuite();
  }

  // Écrit tant que la socket accepte : les morceaux en mémoire d'un bloc, les longs textes partagés
  // depuis leur miroir ; socket pleine, attend qu'elle se vide.
  void ecrireSuite() {
    if (ferme_) return;
    while (segment_ < segments_.size()) {
      std::size_t n = 0;
      if (const auto& miroir = segments_[segment_].miroir) {
        const auto r = miroir->envoyer(socket_.native_handle(), decalage_, segments_[segment_].octets.size() - decalage_);
        if (r < 0) return fermer();
        n = static_cast<std::size_t>(r);
      } else {
        std::array<asio::const_buffer, 8> tampons;
        std::size_t k = 0;
        for (auto i = segment_; i < segments_.size() && !segments_[i].miroir && k < tampons.size(); ++i, ++k) {
          const auto o = segments_[i].octets.substr(i == segment_ ? decalage_ : 0);
          tampons[k] = asio::buffer(o.data(), o.size());
        }
        boost::system::error_code ec;
        n = socket_.write_some(std::span(tampons.data(), k), ec);
        if (ec && ec != asio::error::would_block && ec != asio::error::try_again) return fermer();
      }
      if (n == 0) {
        socket_.async_wait(tcp::socket::wait_write, [self = shared_from_this()](boost::system::error_code ec) {
          if (ec) return self->ferme_ ? void() : self->fermer();
          self->ecrireSuite();
        });
        return;
      }
      ecrits_ += n;
      for (decalage_ += n; segment_ < segments_.size() && decalage_ >= segments_[segment_].octets.size();) {
        decalage_ -= segments_[segment_].octets.size();
        ++segment_;
      }
    }
    ecrit();
  }

  // Requête lue en entier et réponse déjà reçue par le pair : fermée tout de suite. Sinon, fermeture
  // en douceur : ce que le pair envoie encore (un corps refusé) est lu et jeté, pour que la fermeture
  // ne le remette pas à zéro avant qu'il ait lu la réponse ; et ce qu'il n'a pas encore reçu reste
  // sous le débit minimal.
  void ecrit() {
    if (ferme_) return;
    phase_ = sursis_ ? Phase::Sursis : Phase::Vidage;
    const auto dejaRemis = remis();
    if (!sursis_ && requeteEntiere_ && dejaRemis >= total_) return fermer();
    boost::system::error_code ec;
    socket_.shutdown(tcp::socket::shutdown_send, ec);
    if (sursis_) armer(steady_clock::now() + b_.limites.vidage);
    else surveillerRemise(dejaRemis);
    lire();
  }

  std::size_t remis() {
    const auto nonRemis = octetsNonRemis(socket_.native_handle()).value_or(0);
    return ecrits_ > nonRemis ? ecrits_ - nonRemis : 0;
  }

  // Le débit minimal vaut pour ce que le pair a reçu (acquitté), pas pour ce que le système garde
  // dans ses tampons : un lecteur qui ne lit rien est coupé après la grâce, quelle que soit la taille.
  void surveillerRemise(std::optional<std::size_t> dejaRemis = std::nullopt) {
    const auto remisAuPair = dejaRemis ? *dejaRemis : remis();
    if (remisAuPair != octetsPhase_) compter(remisAuPair);
    const auto maintenant = steady_clock::now();
    if (phase_ == Phase::Vidage && remisAuPair >= total_) {
      if (finVidage_ == Instant{}) {
        // Remise : la place d'envoi lourd sert à une autre réponse, sans attendre que le pair ferme.
        finVidage_ = maintenant + b_.limites.vidage;
        std::lock_guard v(b_.verrou);
        b_.registre.avancer(id_, EtapeConnexion::Vidage, maintenant);
        if (std::exchange(envoiLourd_, false)) b_.reveiller(b_.registre.rendreEnvoi(id_));
      }
      if (maintenant >= finVidage_) return fermer();
      return armer(finVidage_);
    }
    if (maintenant >= echeanceDebit()) return fermer(true);
    // Une place d'envoi lourd est rendue dès la remise : on la guette de près (1 ms, 2 ms, 4 ms…).
    if (phase_ == Phase::Vidage && envoiLourd_) {
      pasRemise_ = std::min(pasRemise_ * 2, std::chrono::microseconds(256000));
      return armer(std::min(echeanceDebit(), maintenant + pasRemise_));
    }
    armer(echeanceDebit());
  }

  Boucle& b_;
  tcp::socket socket_;
  asio::steady_timer delai_;
  const std::string pair_;
  const Id id_;
  std::uint64_t generation_ = 0;
  Phase phase_ = Phase::Tete;
  bool ferme_ = false;
  bool sursis_ = false;  // sans place : n'écrit plus qu'un 503
  bool requeteEntiere_ = false;  // corps annoncé reçu en entier : rien ne reste à lire
  Instant debutPhase_{};
  std::uint64_t octetsPhase_ = 0;  // reçus (tête, corps) ou remis au pair (écriture)
  AnalyseurRequete analyseur_;
  std::array<char, 16384> tampon_;
  std::string session_;  // jeton de la requête : les envois lourds sont comptés par session
  struct Segment {
    std::string_view octets;
    std::shared_ptr<const Miroir> miroir;  // envoyé depuis son miroir, sans recopie
  };
  ReponseHttp reponse_;
  std::string tete_;
  std::vector<Segment> segments_;
  std::size_t segment_ = 0, decalage_ = 0;
  std::size_t total_ = 0;
  std::size_t ecrits_ = 0;
  Instant finVidage_{};
  bool envoiLourd_ = false;  // tient une place d'envoi lourd jusqu'à la remise au pair
  std::chrono::microseconds pasRemise_{500};
};

void Boucle::reveiller(const std::vector<Id>& ids) {
  for (const auto id : ids)
    if (auto it = connexions.find(id); it != connexions.end())
      if (auto c = it->second.lock()) c->poster(&Connexion::envoyerEnfin);
}

void Boucle::oublier(Id id) {
  std::lock_guard v(verrou);
  // Tout de suite : une entrée gardée retiendrait le bloc de contrôle de la connexion.
  connexions.erase(id);
  reveiller(registre.fermer(id));
  // Après une rafale (plus de 32 connexions à la fois, puis presque plus aucune), la mémoire des
  // connexions finies revient au système.
  const auto ouvertes = registre.ouvertes();
  if (pic > 32 && ouvertes <= 4) {
    pic = ouvertes;
    asio::post(travailleurs, [] { rendreMemoireLibre(); });
  }
}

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
      if (!sansPlace) {
        b_.registre.ouvrir(id, pair, maintenant);
        b_.pic = std::max(b_.pic, b_.registre.ouvertes());
      }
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
