#include "lan/limiteur_tentatives.h"

#include "systeme/cryptographie.h"

namespace nakori::lan {

bool CompteurEchecs::bloque(const std::string& cle, std::int64_t maintenant) const {
  auto it = suivis_.find(cle);
  if (it != suivis_.end()) return it->second.bloqueJusqua > maintenant;
  if (suivis_.size() < regle_.capacite) return false;
  for (const auto& [c, s] : suivis_)
    if (s.bloqueJusqua <= maintenant) return false;  // une place peut se faire
  return true;
}

void CompteurEchecs::echec(const std::string& cle, std::int64_t maintenant) {
  auto it = suivis_.find(cle);
  if (it == suivis_.end()) {
    if (suivis_.size() >= regle_.capacite && !faitPlace(maintenant)) return;  // saturée : bloque() refuse déjà
    it = suivis_.emplace(cle, Suivi{0, maintenant, 0}).first;
  }
  auto& s = it->second;
  // Blocage écoulé ou fenêtre passée : nouveau décompte.
  if ((s.bloqueJusqua != 0 && s.bloqueJusqua <= maintenant) || maintenant - s.debut > regle_.fenetreMs)
    s = Suivi{0, maintenant, 0};
  if (s.bloqueJusqua > maintenant) return;
  if (++s.echecs >= regle_.seuil) s.bloqueJusqua = maintenant + regle_.blocageMs;
}

// Ôte d'abord les suivis finis (ni bloqués ni dans leur fenêtre), sinon le plus ancien non bloqué.
bool CompteurEchecs::faitPlace(std::int64_t maintenant) {
  auto plusVieux = suivis_.end();
  for (auto it = suivis_.begin(); it != suivis_.end();) {
    const auto& s = it->second;
    if (s.bloqueJusqua <= maintenant && maintenant - s.debut > regle_.fenetreMs) {
      it = suivis_.erase(it);
      continue;
    }
    if (s.bloqueJusqua <= maintenant && (plusVieux == suivis_.end() || s.debut < plusVieux->second.debut))
      plusVieux = it;
    ++it;
  }
  if (suivis_.size() < regle_.capacite) return true;
  if (plusVieux == suivis_.end()) return false;
  suivis_.erase(plusVieux);
  return true;
}

void EchecsRecents::echec(std::int64_t maintenant) {
  while (!moments_.empty() && maintenant - moments_.front() >= fenetreMs_) moments_.pop_front();
  moments_.push_back(maintenant);
  if (moments_.size() > capacite_) moments_.pop_front();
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

std::string empreinteCle(std::string_view texte) {
  const auto h = sha256(texte);
  return std::string(reinterpret_cast<const char*>(h.data()), 16);
}

}  // namespace nakori::lan
