#include "lan/ecrivain_etat.h"

namespace nakori::lan {

EcrivainEtat::EcrivainEtat(std::mutex& verrou, Preparation p) : verrouEtat_(verrou), preparer_(std::move(p)) {}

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
  if (!fil_.joinable() && !fin_) fil_ = std::thread([this] { boucle(); });  // au premier besoin
  ++demande_;
  travail_.notify_one();
  return demande_;
}

void EcrivainEtat::apres(std::uint64_t numero, std::function<void()> suite) {
  {
    std::lock_guard v(m_);
    if (ecrit_ < numero && fil_.joinable()) {
      suites_.emplace(numero, std::move(suite));
      return;
    }
  }
  suite();
}

void EcrivainEtat::attendre(std::uint64_t numero) {
  std::unique_lock v(m_);
  fait_.wait(v, [&] { return ecrit_ >= numero || !fil_.joinable(); });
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
      if (demande_ == ecrit_) break;  // fin, tout est écrit
    }
    // L'état le plus récent : il couvre toutes les demandes faites jusqu'ici.
    std::optional<Ecriture> ecriture;
    std::uint64_t couvert;
    {
      std::lock_guard etat(verrouEtat_);
      ecriture = preparer_();
      std::lock_guard v(m_);
      couvert = demande_;
    }
    if (ecriture) (*ecriture)();
    std::vector<std::function<void()>> prets;
    {
      std::lock_guard v(m_);
      ecrit_ = couvert;
      ++ecritures_;
      const auto fin = suites_.upper_bound(couvert);
      for (auto it = suites_.begin(); it != fin; ++it) prets.push_back(std::move(it->second));
      suites_.erase(suites_.begin(), fin);
    }
    fait_.notify_all();
    for (auto& s : prets) s();
  }
  std::vector<std::function<void()>> restes;
  {
    std::lock_guard v(m_);
    for (auto& [n, s] : suites_) restes.push_back(std::move(s));
    suites_.clear();
  }
  fait_.notify_all();
  for (auto& s : restes) s();
}

}  // namespace nakori::lan
