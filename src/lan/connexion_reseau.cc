/*
 * Drives each accepted TCP connection through its phases on its own io_context, with Boucle
 * holding what connections share. Reads feed AnalyseurRequete until teteLue, then the body;
 * traiter hands the request to ServiceRequetes, whose callback is dispatched back to the
 * connection's executor and lands in repondre. A heavy response first needs a send place from
 * RegistreConnexions, and waits in Attente otherwise. envoyer and ecrireSuite then write without
 * waiting on the socket, and ecrit and surveillerRemise drain until the peer acknowledges
 * everything or a deadline passes. One timer enforces every deadline, with generation_ discarding
 * stale expiries.
 */
#include "lan/connexion_reseau.h"

#include <span>
#include <utility>

namespace nakori::lan::reseau {
namespace {

using std::chrono::steady_clock;

// Un corps plus gros s'analyse sur un travailleur ; les autres routes passent sur le fil de la boucle.
constexpr std::size_t kCorpsSurPlace = 65536;
constexpr std::string_view kMessageSature = "Appareil maître saturé : réessayez dans un instant.";

}  // namespace

Boucle::Boucle(const LimitesConnexions& l)
    : limites(l), travailleurs(std::max<std::size_t>(l.travailleurs, 1)), registre(l) {
  reglerAllocateur();
  // Each network thread gets an io_context with concurrency hint 1 and a work guard, so its run()
  // does not return while idle. Both pools get at least one thread even when the limits say zero.
  for (std::size_t i = 0; i < std::max<std::size_t>(l.filsReseau, 1); ++i) {
    ios.push_back(std::make_unique<asio::io_context>(1));
    gardes.push_back(asio::make_work_guard(*ios.back()));
  }
}

void Boucle::finSiPossible() {
  // Each guard is reset by a task posted to its own io_context, so the reset runs on that context
  // after the work already queued there.
  if (arrete.load() && vivantes.load() == 0)
    for (std::size_t i = 0; i < ios.size(); ++i) asio::post(*ios[i], [this, i] { gardes[i].reset(); });
}

void Boucle::reveiller(const std::vector<Id>& ids) {
  // A destroyed connection leaves an expired weak_ptr and is skipped. A live one gets envoyerEnfin
  // posted to its executor rather than run under this lock.
  for (const auto id : ids)
    if (auto it = connexions.find(id); it != connexions.end())
      if (auto c = it->second.lock()) c->poster(&Connexion::envoyerEnfin);
}

void Boucle::oublier(Id id) {
  std::lock_guard v(verrou);
  // Tout de suite : une entrée gardée retiendrait le bloc de contrôle de la connexion.
  connexions.erase(id);
  reveiller(registre.fermer(id));
}

void Boucle::partie() {
  // Après une rafale (plus de 32 connexions à la fois, puis presque plus aucune), une fois leurs
  // objets détruits (réponses comprises), la mémoire des connexions finies revient au système.
  if (--vivantes <= 4 && rafale.exchange(false)) asio::post(travailleurs, [] { rendreMemoireLibre(); });
  finSiPossible();
}

// depart_ is declared first, so it is destroyed after every other member. More than 32 live
// connections marks a burst for partie.
Connexion::Connexion(Boucle& b, tcp::socket s, std::string pair, Id id)
    : depart_{b}, b_(b), socket_(std::move(s)), delai_(socket_.get_executor()), pair_(std::move(pair)), id_(id) {
  if (++b_.vivantes > 32) b_.rafale = true;
}

Connexion::~Connexion() = default;

void Connexion::poster(void (Connexion::*methode)()) {
  asio::post(socket_.get_executor(), [self = shared_from_this(), methode] { ((*self).*methode)(); });
}

void Connexion::demarrer() {
  debutPhase_ = steady_clock::now();
  armer(debutPhase_ + b_.limites.delaiTete);
  lire();
}

void Connexion::ceder() {
  if (ferme_) return;
  // Once response bytes may be on the wire, a 503 cannot follow, so the connection is reset
  // instead.
  if (phase_ == Phase::Ecriture || phase_ == Phase::Vidage) return fermer(true);
  repondreSature();
}

void Connexion::envoyerEnfin() {
  if (ferme_ || phase_ != Phase::Attente) return;
  envoiLourd_ = true;  // donnée par le registre : toujours comptée
  // A response kept during the wait is sent as is. Otherwise it was dropped and is recomputed from
  // the saved bodyless request, and placeDonnee_ stops repondre from asking the registry again.
  if (!std::exchange(aRecalculer_, false)) return envoyer();
  placeDonnee_ = true;
  desarmer();
  passer(Phase::Traitement, EtapeConnexion::Traitement);
  auto fin = [self = shared_from_this()](ReponseHttp r) {
    asio::dispatch(self->socket_.get_executor(), [self, r = std::move(r)]() mutable { self->repondre(std::move(r)); });
  };
  b_.service->traiter(RequeteHttp(*requeteGardee_), std::move(fin));
}

void Connexion::fermerSiEnTete() {
  if (phase_ == Phase::Tete) fermer();
}

void Connexion::fermer(bool brutale) {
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

void Connexion::armer(Instant echeance) {
  // A new expiry cancels the previous wait, but that handler may already be queued. Comparing g
  // with generation_ turns it into a no-op.
  const auto g = ++generation_;
  delai_.expires_at(echeance);
  delai_.async_wait([self = shared_from_this(), g](boost::system::error_code ec) {
    if (!ec && g == self->generation_) self->echeance();
  });
}

void Connexion::desarmer() {
  ++generation_;
  delai_.cancel();
}

void Connexion::passer(Phase p, EtapeConnexion e) {
  phase_ = p;
  debutPhase_ = steady_clock::now();
  octetsPhase_ = 0;
  std::lock_guard v(b_.verrou);
  b_.registre.avancer(id_, e, debutPhase_);
}

void Connexion::compter(std::uint64_t octets) {
  octetsPhase_ = octets;
  std::lock_guard v(b_.verrou);
  b_.registre.compter(id_, octets);
}

Instant Connexion::echeanceDebit() const {
  // For example, grace 5 s, debitMin 1000 B/s and 20000 bytes so far give debutPhase_ + 5 s + 20
  // s. Each byte received or delivered pushes the deadline further.
  return debutPhase_ + b_.limites.grace +
         std::chrono::microseconds(octetsPhase_ * 1000000 / std::max<std::uint64_t>(b_.limites.debitMin, 1));
}

void Connexion::echeance() {
  if (ferme_) return;
  if (sursis_) return fermer();  // 503 écrit puis vidé, ou pair qui ne lit pas
  const auto maintenant = steady_clock::now();
  switch (phase_) {
    case Phase::Corps:
      if (maintenant < echeanceDebit()) return armer(echeanceDebit());
      {
        // The pending read ends with operation_aborted, which recu ignores, and the partial body
        // goes to the service.
        boost::system::error_code ec;
        socket_.cancel(ec);  // la lecture en cours s'arrête
      }
      analyseur_.terminerCorps();  // corps trop lent : gardé tel que reçu
      return traiter();
    case Phase::Attente: {
      bool abandonnee;
      {
        std::lock_guard v(b_.verrou);
        // Deciding under the lock, like reveiller, means the place is either given or abandoned,
        // never both.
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

void Connexion::lire() {
  socket_.async_read_some(asio::buffer(tampon_), [self = shared_from_this()](boost::system::error_code ec, std::size_t n) {
    self->recu(ec, n);
  });
}

void Connexion::recu(boost::system::error_code ec, std::size_t n) {
  // Lecture annulée (corps trop lent traité tel quel, place cédée) : ce qui arrive ensuite est ignoré.
  if (ferme_ || ec == asio::error::operation_aborted) return;
  // After the response, incoming data is read and thrown away until the peer closes or an error
  // occurs.
  if (phase_ == Phase::Vidage || phase_ == Phase::Sursis) return ec ? fermer() : lire();
  if (phase_ != Phase::Tete && phase_ != Phase::Corps) return;
  if (ec) {
    if (phase_ != Phase::Corps) return fermer();
    analyseur_.terminerCorps();  // le pair a fermé : corps tel que reçu
    return traiter();
  }
  // Tete means the header is still incomplete. Corps in the body phase means more body is
  // expected. Corps in the header phase means the header just ended, so teteLue runs.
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

void Connexion::teteLue() {
  desarmer();
  passer(Phase::Traitement, EtapeConnexion::Traitement);
  auto& r = analyseur_.requete();
  r.adressePair = pair_;
  if (auto refus = b_.service->controlerTete(r)) return repondre(std::move(*refus));
  // Some routes are authorised from the header alone, so a refused body is never read.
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

void Connexion::traiter() {
  desarmer();
  if (phase_ != Phase::Traitement) passer(Phase::Traitement, EtapeConnexion::Traitement);
  session_ = b_.service->session(analyseur_.requete());
  // Only bodyless requests are copied, before the move below, so a heavy response can later be
  // recomputed instead of kept in memory.
  if (analyseur_.requete().corps.empty()) requeteGardee_ = analyseur_.requete();
  // Sur la boucle de la connexion (route servie sur place) : la réponse part aussitôt.
  auto fin = [self = shared_from_this()](ReponseHttp r) {
    asio::dispatch(self->socket_.get_executor(), [self, r = std::move(r)]() mutable { self->repondre(std::move(r)); });
  };
  if (analyseur_.requete().corps.size() <= kCorpsSurPlace)
    return b_.service->traiter(std::move(analyseur_.requete()), std::move(fin));
  // The task holds a shared_ptr, so the connection outlives the work even if closed meanwhile.
  // repondre then sees ferme_ and drops the result.
  asio::post(b_.travailleurs, [self = shared_from_this(), fin = std::move(fin)]() mutable {
    self->b_.service->traiter(std::move(self->analyseur_.requete()), std::move(fin));
  });
}

void Connexion::repondre(ReponseHttp r) {
  if (ferme_ || sursis_) return;  // place cédée pendant le traitement : le 503 est parti
  reponse_ = std::move(r);
  if (!placeDonnee_ && reponse_.longueur() >= b_.limites.reponseLourde) {
    bool prise;
    {
      std::lock_guard v(b_.verrou);
      prise = b_.registre.prendreEnvoi(id_, session_);
      envoiLourd_ = b_.registre.envoiCompte(id_);
    }
    if (!prise) {
      // A bodyless request can be replayed, so its response is dropped. A response to a request
      // with a body stays in memory during the wait. If attenteEnvoi expires first, echeance
      // answers 503.
      if (requeteGardee_) {
        reponse_ = ReponseHttp{};  // recalculée quand la place viendra
        aRecalculer_ = true;
      }
      passer(Phase::Attente, EtapeConnexion::Attente);
      return armer(debutPhase_ + b_.limites.attenteEnvoi);
    }
  }
  envoyer();
}

void Connexion::repondreSature() {
  if (ferme_) return;
  if (!sursis_) {
    // fetch_add returns the previous count. With total 100, sursisMax is 25, so a 26th connection
    // entering sursis is closed without any response.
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

void Connexion::envoyer() {
  // A connection in sursis has already left the registry through registre.fermer, so only its
  // local phase changes.
  if (!sursis_) passer(Phase::Ecriture, EtapeConnexion::Ecriture);
  phase_ = Phase::Ecriture;
  debutPhase_ = steady_clock::now();
  octetsPhase_ = 0;
  tete_ = teteReponse(reponse_);
  total_ = tete_.size() + reponse_.longueur();
  segments_.clear();
  segments_.push_back({tete_, tete_.size(), nullptr});
  for (auto& m : reponse_.corps) {
    if (m.vue().empty()) continue;
    if (auto miroir = b_.miroirs.pour(m.partage)) {
      // Le miroir suffit : le texte d'une révision passée ne vit plus le temps d'un envoi lent.
      segments_.push_back({{}, m.vue().size(), std::move(miroir)});
      m.partage.reset();
    } else {
      segments_.push_back({m.vue(), m.vue().size(), nullptr});
    }
  }
  segment_ = decalage_ = 0;
  armer(sursis_ ? debutPhase_ + b_.limites.vidage : echeanceDebit());
  ecrireSuite();
}

void Connexion::ecrireSuite() {
  if (ferme_) return;
  while (segment_ < segments_.size()) {
    std::size_t n = 0;
    if (const auto& miroir = segments_[segment_].miroir) {
      const auto r = miroir->envoyer(socket_.native_handle(), decalage_, segments_[segment_].taille - decalage_);
      if (r < 0) return fermer();
      n = static_cast<std::size_t>(r);
    } else {
      std::array<asio::const_buffer, 8> tampons;
      std::size_t k = 0;
      // Up to 8 consecutive in-memory segments go in one write, the first from decalage_.
      // Gathering stops at a mirror segment.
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
    // One write can finish several segments. For example, sizes 100 and 50, offset 0 and n = 120
    // leave segment 1 at offset 20.
    for (decalage_ += n; segment_ < segments_.size() && decalage_ >= segments_[segment_].taille;) {
      decalage_ -= segments_[segment_].taille;
      ++segment_;
    }
  }
  ecrit();
}

void Connexion::ecrit() {
  if (ferme_) return;
  phase_ = sursis_ ? Phase::Sursis : Phase::Vidage;
  const auto dejaRemis = remis();
  // Nothing more to read and every byte acknowledged: closing now cannot reset away response data
  // the peer has not yet read.
  if (!sursis_ && requeteEntiere_ && dejaRemis >= total_) return fermer();
  boost::system::error_code ec;
  socket_.shutdown(tcp::socket::shutdown_send, ec);
  if (sursis_) armer(steady_clock::now() + b_.limites.vidage);
  else surveillerRemise(dejaRemis);
  lire();
}

std::size_t Connexion::remis() {
  // Bytes still in the kernel send queue are subtracted. When octetsNonRemis has no value, all
  // written bytes count as delivered.
  const auto nonRemis = octetsNonRemis(socket_.native_handle()).value_or(0);
  return ecrits_ > nonRemis ? ecrits_ - nonRemis : 0;
}

void Connexion::surveillerRemise(std::optional<std::size_t> dejaRemis) {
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
  // Delivery too slow for debitMin after the grace: reset, dropping what the peer has not read.
  if (maintenant >= echeanceDebit()) return fermer(true);
  // Une place d'envoi lourd est rendue dès la remise : on la guette de près (1 ms, 2 ms, 4 ms…).
  if (phase_ == Phase::Vidage && envoiLourd_) {
    // From 500 µs, the step doubles before each use and stops growing at 256 ms. The rate deadline
    // still bounds it.
    pasRemise_ = std::min(pasRemise_ * 2, std::chrono::microseconds(256000));
    return armer(std::min(echeanceDebit(), maintenant + pasRemise_));
  }
  armer(echeanceDebit());
}

}  // namespace nakori::lan::reseau
