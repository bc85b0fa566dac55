/*
 * Makes state changes durable in batches on a single background thread. demander hands out
 * increasing request numbers, and the thread starts on the first request. It prepares one write
 * under the state mutex covering every request numbered so far, runs it without that mutex, then
 * publishes the highest covered number. Afterwards it runs the continuations registered through
 * apres and wakes callers of attendre. On failure the cancel callback runs under the state mutex
 * and the failed range is recorded for reussie. The destructor lets pending requests drain, then
 * fails any continuations still waiting.
 */
#include "lan/ecrivain_etat.h"

namespace nakori::lan {
namespace {

// Only the 64 most recent failed ranges are kept, and the oldest is dropped from the front.
constexpr std::size_t kEchecsGardes = 64;

}  // namespace

EcrivainEtat::EcrivainEtat(std::mutex& verrou, Preparation p, Annulation a)
    : verrouEtat_(verrou), preparer_(std::move(p)), annuler_(std::move(a)) {}

// fin_ is set under m_ so the loop sees it. The loop only exits once every request is written, so
// join waits for that.
EcrivainEtat::~EcrivainEtat() {
  {
    std::lock_guard v(m_);
    fin_ = true;
  }
  travail_.notify_all();
  if (fil_.joinable()) fil_.join();
}

std::uint64_t EcrivainEtat::demander() {
  std::lock_guard v(m_);
  // The thread starts lazily and is never started once fin_ is set.
  if (!fil_.joinable() && !fin_) fil_ = std::thread([this] { boucle(); });  // au premier besoin
  ++demande_;
  travail_.notify_one();
  return demande_;
}

// Every shown caller holds m_ while calling this.
bool EcrivainEtat::reussie(std::uint64_t numero) const {
  for (const auto& [debut, fin] : echecs_)
    if (numero >= debut && numero <= fin) return false;
  return true;
}

void EcrivainEtat::apres(std::uint64_t numero, Suite suite) {
  bool resultat = false;
  {
    std::lock_guard v(m_);
    // Not yet written with the thread running: the continuation is queued. Otherwise it runs now,
    // outside m_, so it may call back into the writer.
    if (ecrit_ < numero && fil_.joinable()) {
      suites_.emplace(numero, std::move(suite));
      return;
    }
    resultat = ecrit_ >= numero && reussie(numero);
  }
  suite(resultat);
}

bool EcrivainEtat::attendre(std::uint64_t numero) {
  std::unique_lock v(m_);
  // Also wakes when no thread is running, so the wait cannot block forever. In that case the
  // result is false unless the number is already written.
  fait_.wait(v, [&] { return ecrit_ >= numero || !fil_.joinable(); });
  return ecrit_ >= numero && reussie(numero);
}

std::uint64_t EcrivainEtat::durable() const {
  std::lock_guard v(m_);
  return durable_;
}

std::uint64_t EcrivainEtat::ecritures() const {
  std::lock_guard v(m_);
  return ecritures_;
}

void EcrivainEtat::boucle() {
  while (true) {
    {
      std::unique_lock v(m_);
      travail_.wait(v, [&] { return demande_ > ecrit_ || fin_; });
      // Reaching this with demande_ equal to ecrit_ means fin_ was set and nothing remains to
      // write.
      if (demande_ == ecrit_) break;  // fin, tout est écrit
    }
    // L'état le plus récent : il couvre toutes les demandes faites jusqu'ici.
    std::optional<Ecriture> ecriture;
    std::uint64_t couvert;
    {
      // The state mutex is taken before m_, the same order as on the failure path. A nullopt from
      // preparer_ means nothing to write and counts as success.
      std::lock_guard etat(verrouEtat_);
      ecriture = preparer_();
      std::lock_guard v(m_);
      // couvert is read while the state mutex is still held, right after the state was prepared.
      couvert = demande_;
    }
    const bool ok = !ecriture || (*ecriture)();
    std::vector<std::pair<Suite, bool>> prets;
    {
      // En échec, les changements pas encore écrits sont défaits avant qu'aucune nouvelle demande
      // ne passe : ceux faits après la préparation peuvent reposer sur eux, ils partent aussi.
      std::unique_lock etat(verrouEtat_, std::defer_lock);
      if (!ok) {
        etat.lock();
        if (annuler_) annuler_();
      }
      std::lock_guard v(m_);
      if (ok) {
        // Only requests up to couvert become written. Later requests trigger another pass.
        ecrit_ = durable_ = couvert;
      } else {
        // Failure marks everything from ecrit_+1 to demande_, matching what annuler_ undid. For
        // example, with ecrit_=3, couvert=5 and demande_=7, requests 4 to 7 fail and ecrit_
        // becomes 7.
        echecs_.emplace_back(ecrit_ + 1, demande_);
        if (echecs_.size() > kEchecsGardes) echecs_.pop_front();
        ecrit_ = demande_;
      }
      ++ecritures_;
      // suites_ is ordered by number, so every continuation numbered at most ecrit_ is taken.
      const auto fin = suites_.upper_bound(ecrit_);
      for (auto it = suites_.begin(); it != fin; ++it) prets.emplace_back(std::move(it->second), reussie(it->first));
      suites_.erase(suites_.begin(), fin);
    }
    fait_.notify_all();
    // Continuations run after both mutexes are released.
    for (auto& [s, r] : prets) s(r);
  }
  std::vector<std::pair<Suite, bool>> restes;
  {
    std::lock_guard v(m_);
    // Continuations left at shutdown are all called with false.
    for (auto& [n, s] : suites_) restes.emplace_back(std::move(s), false);
    suites_.clear();
  }
  fait_.notify_all();
  for (auto& [s, r] : restes) s(r);
}

}  // namespace nakori::lan
