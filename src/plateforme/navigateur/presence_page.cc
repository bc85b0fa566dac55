/*
 * Decides when the host stops, from page presence and browser state, and tracks the page's open
 * event requests, its queued events and the time of the last closed request.
 */
#include "plateforme/navigateur/presence_page.h"

namespace nakori::navigateur {

bool doitFinir(const RelevePresence& p, const EtatNavigateur& n, const DelaisPresence& d) {
  // Order matters: a page never seen waits attentePremierePage unless a tracked browser is gone,
  // which the third test handles. Example: alive, seen, none open, 25 s of silence and no
  // saturation gives true at the last line.
  if (!p.pageVue && (n.vivant || !n.surveille)) return n.depuisDebut > d.attentePremierePage;
  if (!n.vivant && !n.surveille) return p.enAttente == 0 && p.silence > d.graceNavigateurFini;
  if (!n.vivant) return n.sansNavigateur > d.graceNavigateurFini;
  return p.enAttente == 0 && p.silence > d.graceNavigateurVivant && !n.saturation;
}

int CanalEvenements::ouvrir(std::function<void()> reveil) {
  std::lock_guard garde(verrou_);
  pageVue_ = true;
  const int n = ++suivant_;
  ouvertes_.emplace(n, std::move(reveil));
  return n;
}

void CanalEvenements::fermer(int numero) {
  std::lock_guard garde(verrou_);
  // Only a real close restarts the silence, so closing the same number twice changes nothing.
  if (ouvertes_.erase(numero)) derniere_ = Horloge::now();
}

void CanalEvenements::publier(std::string evenement) {
  std::vector<std::function<void()>> reveils;
  {
    std::lock_guard garde(verrou_);
    file_.push_back(std::move(evenement));
    // Callbacks are copied under the lock and run after it, so a callback may call back into the
    // channel without deadlock.
    for (auto& [n, r] : ouvertes_) reveils.push_back(r);
  }
  for (auto& r : reveils) r();
}

std::vector<std::string> CanalEvenements::prendre() {
  std::lock_guard garde(verrou_);
  return std::exchange(file_, {});
}

bool CanalEvenements::aEvenements() const {
  std::lock_guard garde(verrou_);
  return !file_.empty();
}

void CanalEvenements::recommencer() {
  std::lock_guard garde(verrou_);
  pageVue_ = false;
}

RelevePresence CanalEvenements::releve(Horloge::time_point maintenant) const {
  std::lock_guard garde(verrou_);
  RelevePresence r;
  r.pageVue = pageVue_;
  r.enAttente = static_cast<int>(ouvertes_.size());
  if (r.enAttente == 0 && pageVue_) r.silence = std::chrono::duration_cast<milliseconds>(maintenant - derniere_);
  return r;
}

}  // namespace nakori::navigateur
