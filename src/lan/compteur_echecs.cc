/*
 * Counts failures so callers can refuse further attempts, per key or for everyone together.
 * EchecsRecents keeps a bounded deque of failure times and checks a threshold over a sliding
 * window. CompteurEchecs keeps a Suivi per key in a bounded map, and falls back on its
 * EchecsRecents overflow budget when a new key finds no room. Every method takes the caller's
 * clock in milliseconds.
 */
#include "lan/compteur_echecs.h"

namespace nakori::lan {

void EchecsRecents::echec(std::int64_t maintenant) {
  while (!moments_.empty() && maintenant - moments_.front() >= fenetreMs_) moments_.pop_front();
  const bool avant = bloque(maintenant);
  moments_.push_back(maintenant);
  // Once capacite_ is reached, the oldest moment is dropped. With 1024, the 1025th failure evicts
  // the first, so nombre never exceeds the capacity.
  if (moments_.size() > capacite_) moments_.pop_front();
  // Only the move into the blocked state sets debutFrein_. Later failures while blocked keep the
  // earlier start.
  if (!avant && bloque(maintenant)) debutFrein_ = maintenant;
}

std::optional<std::int64_t> EchecsRecents::debutFrein(std::int64_t maintenant) const {
  if (!bloque(maintenant)) return std::nullopt;
  return debutFrein_;
}

bool EchecsRecents::bloque(std::int64_t maintenant, std::int64_t depuis) const {
  int n = 0;
  for (const auto m : moments_)
    if (maintenant - m < fenetreMs_ && m >= depuis && ++n >= seuil_) return true;
  return false;
}

std::size_t EchecsRecents::nombre(std::int64_t maintenant) const {
  std::size_t n = 0;
  for (const auto m : moments_) n += maintenant - m < fenetreMs_;
  return n;
}

// Ses échecs ne comptent plus : blocage écoulé, ou fenêtre finie sans blocage.
bool CompteurEchecs::passe(const Suivi& s, std::int64_t maintenant) const {
  return s.bloqueJusqua != 0 ? s.bloqueJusqua <= maintenant : maintenant - s.debut > regle_.fenetreMs;
}

bool CompteurEchecs::pleine(std::int64_t maintenant) const {
  if (suivis_.size() < regle_.capacite) return false;
  for (const auto& [c, s] : suivis_)
    if (passe(s, maintenant)) return false;  // une place peut se faire
  return true;
}

bool CompteurEchecs::bloque(const std::string& cle, std::int64_t maintenant) const {
  if (auto it = suivis_.find(cle); it != suivis_.end()) return it->second.bloqueJusqua > maintenant;
  // An unknown key is refused only when the shared budget is spent and no tracked entry could be
  // evicted.
  return debordement_.bloque(maintenant) && pleine(maintenant);
}

bool CompteurEchecs::aDesEchecs(const std::string& cle, std::int64_t maintenant) const {
  auto it = suivis_.find(cle);
  return it != suivis_.end() && !passe(it->second, maintenant);
}

void CompteurEchecs::echec(const std::string& cle, std::int64_t maintenant) {
  auto it = suivis_.find(cle);
  if (it == suivis_.end()) {
    if (suivis_.size() >= regle_.capacite && !faitPlace(maintenant)) {
      debordement_.echec(maintenant);
      return;
    }
    it = suivis_.emplace(cle, Suivi{0, maintenant, 0}).first;
  }
  auto& s = it->second;
  if (s.bloqueJusqua > maintenant) return;
  if (passe(s, maintenant)) s = Suivi{0, maintenant, 0};  // nouveau décompte
  // For example, with seuil 3 and failures at 0, 10 and 20, the key is blocked until 20 +
  // blocageMs. Failures during a block are ignored above and do not extend it.
  if (++s.echecs >= regle_.seuil) s.bloqueJusqua = maintenant + regle_.blocageMs;
}

// Ôte les suivis dont les échecs sont passés ; un suivi en cours reste.
bool CompteurEchecs::faitPlace(std::int64_t maintenant) {
  std::erase_if(suivis_, [&](const auto& e) { return passe(e.second, maintenant); });
  return suivis_.size() < regle_.capacite;
}

}  // namespace nakori::lan
