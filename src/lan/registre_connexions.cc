/*
 * Keeps socket-free bookkeeping for the server: open connections per address and in total, each
 * connection's stage, start and byte count, and heavy-send slots counted per address and per
 * session. The network loop opens after admission, moves stages with avancer and compter, and asks
 * cedante for a victim when full. A slot freed by fermer or rendreEnvoi goes straight to waiting
 * connections, whose ids are returned so they can send.
 */
#include "lan/registre_connexions.h"

#include <algorithm>
#include <tuple>

namespace nakori::lan {

RegistreConnexions::Admission RegistreConnexions::admission(const std::string& adresse) const {
  // The unbounded address skips the per-address check but still counts against the total;
  // AdressePleine wins over Pleine when both apply.
  if (adresse != l_.adresseSansBorne)
    if (auto it = parAdresse_.find(adresse); it != parAdresse_.end() && it->second >= l_.parAdresse)
      return Admission::AdressePleine;
  return connexions_.size() >= l_.total ? Admission::Pleine : Admission::Admise;
}

void RegistreConnexions::ouvrir(Id id, const std::string& adresse, Instant maintenant) {
  Entree e;
  e.adresse = adresse;
  e.debut = maintenant;
  connexions_[id] = std::move(e);
  ++parAdresse_[adresse];
}

namespace {
// Erases a counter at zero, so the maps hold only positive counts and a missing key means zero.
void decompter(std::unordered_map<std::string, std::size_t>& m, const std::string& cle) {
  if (auto it = m.find(cle); it != m.end() && --it->second == 0) m.erase(it);
}
}  // namespace

std::vector<RegistreConnexions::Id> RegistreConnexions::fermer(Id id) {
  const auto it = connexions_.find(id);
  if (it == connexions_.end()) return {};
  // The slot is returned while the entry still exists, since rendreEnvoi looks it up; an unknown
  // id returns empty, so a second close does nothing.
  auto servies = rendreEnvoi(id);
  decompter(parAdresse_, it->second.adresse);
  connexions_.erase(it);
  // Leaving the queue here keeps servirAttente from meeting an id no longer in connexions_.
  std::erase_if(attente_, [id](const Attente& a) { return a.id == id; });
  return servies;
}

std::vector<RegistreConnexions::Id> RegistreConnexions::rendreEnvoi(Id id) {
  const auto it = connexions_.find(id);
  if (it == connexions_.end() || !it->second.envoi) return {};
  auto& e = it->second;
  e.envoi = false;
  // The unbounded address never took a counted slot, so nothing is freed and nobody is served.
  if (e.adresse == l_.adresseSansBorne) return {};
  decompter(envoisParAdresse_, e.adresse);
  if (!e.session.empty()) decompter(envoisParSession_, e.session);
  return servirAttente();
}

void RegistreConnexions::avancer(Id id, EtapeConnexion etape, Instant debut) {
  if (auto it = connexions_.find(id); it != connexions_.end()) {
    it->second.etape = etape;
    it->second.debut = debut;
    // Bytes restart at zero so retard measures only the new stage from its own start.
    it->second.octets = 0;
  }
}

void RegistreConnexions::compter(Id id, std::uint64_t octets) {
  if (auto it = connexions_.find(id); it != connexions_.end()) it->second.octets = octets;
}

std::optional<EtapeConnexion> RegistreConnexions::etape(Id id) const {
  const auto it = connexions_.find(id);
  if (it == connexions_.end()) return std::nullopt;
  return it->second.etape;
}

double RegistreConnexions::retard(const Entree& e, Instant maintenant) const {
  const double ecoule = std::chrono::duration<double>(maintenant - e.debut).count();
  // Elapsed seconds minus the seconds the bytes would take at debitMin, floored at 1; with
  // debitMin 1000, a head 4 s old with 10 bytes gives 3.99, a body 20 s old with 18000 bytes gives
  // 2.
  return ecoule - static_cast<double>(e.octets) / static_cast<double>(std::max<std::uint64_t>(l_.debitMin, 1));
}

std::optional<RegistreConnexions::Id> RegistreConnexions::cedante(Instant maintenant) const {
  std::optional<Id> choix;
  std::tuple<std::size_t, bool, double> meilleur{};
  for (const auto& [id, e] : connexions_) {
    if (e.etape == EtapeConnexion::Traitement) continue;
    const auto poids = e.adresse == l_.adresseSansBorne ? 0 : parAdresse_.at(e.adresse);
    const auto r = retard(e, maintenant);
    const bool envoiBloque = (e.etape == EtapeConnexion::Attente || e.etape == EtapeConnexion::Ecriture) && r > 0;
    // Tuples compare in order: most loaded address first (the unbounded address weighs 0, so it
    // yields last), then a blocked send, then the largest delay.
    const std::tuple cle{poids, envoiBloque, r};
    // The !choix test takes the first candidate even when its negative delay ranks it below the
    // zero-initialised meilleur.
    if (!choix || cle > meilleur) {
      choix = id;
      meilleur = cle;
    }
  }
  return choix;
}

bool RegistreConnexions::placeLibre(const Entree& e, const std::string& session) const {
  auto plein = [](const auto& m, const std::string& cle, std::size_t borne) {
    const auto it = m.find(cle);
    return it != m.end() && it->second >= borne;
  };
  // L'appareil lui-même (le principal, ses outils) n'a pas de borne d'envoi, comme pour ses connexions.
  if (e.adresse == l_.adresseSansBorne) return true;
  if (plein(envoisParAdresse_, e.adresse, l_.lourdesParAdresse)) return false;
  // An empty session is bounded by its address only.
  return session.empty() || !plein(envoisParSession_, session, l_.lourdesParSession);
}

void RegistreConnexions::prendre(Entree& e, const std::string& session) {
  e.envoi = true;
  if (e.adresse == l_.adresseSansBorne) return;  // hors compte
  e.session = session;
  ++envoisParAdresse_[e.adresse];
  if (!session.empty()) ++envoisParSession_[session];
}

bool RegistreConnexions::prendreEnvoi(Id id, const std::string& session) {
  const auto it = connexions_.find(id);
  if (it == connexions_.end()) return true;  // déjà sans place (elle n'écrit plus qu'un 503) : rien à borner
  // Une place rendue va aussitôt à qui l'attend : une place libre ici ne prive donc personne.
  if (placeLibre(it->second, session)) {
    prendre(it->second, session);
    return true;
  }
  // Queued in arrival order; the caller gets false and learns of its slot from an id list returned
  // by fermer or rendreEnvoi.
  attente_.push_back({id, session});
  return false;
}

std::vector<RegistreConnexions::Id> RegistreConnexions::servirAttente() {
  std::vector<Id> servies;
  // A still-blocked entry is skipped rather than ending the scan, so a later one from another
  // address or session can take the freed slot first.
  for (auto it = attente_.begin(); it != attente_.end();) {
    auto& e = connexions_.at(it->id);
    if (!placeLibre(e, it->session)) {
      ++it;
      continue;
    }
    prendre(e, it->session);
    servies.push_back(it->id);
    it = attente_.erase(it);
  }
  return servies;
}

bool RegistreConnexions::envoiCompte(Id id) const {
  const auto it = connexions_.find(id);
  return it != connexions_.end() && it->second.envoi && it->second.adresse != l_.adresseSansBorne;
}

bool RegistreConnexions::abandonner(Id id) {
  const auto avant = attente_.size();
  std::erase_if(attente_, [id](const Attente& a) { return a.id == id; });
  // False means servirAttente already gave it a slot and removed it, so the send must go out.
  return attente_.size() != avant;
}

std::vector<RegistreConnexions::Id> RegistreConnexions::enTete() const {
  std::vector<Id> ids;
  for (const auto& [id, e] : connexions_)
    if (e.etape == EtapeConnexion::Tete) ids.push_back(id);
  return ids;
}

}  // namespace nakori::lan
