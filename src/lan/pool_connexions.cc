/*
 * Serves connections on at most max_ detached worker threads. confier queues a stream when an idle
 * worker is left over for it; otherwise it starts a worker, or waits attenteMs for one. travailler
 * pops streams and runs traitement_ outside the lock. A worker exits after five idle seconds or
 * once fin_ is set, and the destructor waits until fils_ is zero.
 */
#include "lan/pool_connexions.h"

#include <chrono>
#include <thread>

namespace nakori::lan {
namespace {
constexpr auto kGardeFilLibre = std::chrono::seconds(5);
}  // namespace

PoolConnexions::PoolConnexions(std::size_t max, Traitement t) : max_(max), traitement_(std::move(t)) {}

PoolConnexions::~PoolConnexions() {
  std::unique_lock v(m_);
  fin_ = true;
  travail_.notify_all();
  place_.wait(v, [&] { return fils_ == 0; });
}

std::size_t PoolConnexions::fils() {
  std::lock_guard v(m_);
  return fils_;
}

bool PoolConnexions::confier(std::unique_ptr<Flux> flux, int attenteMs) {
  std::unique_lock v(m_);
  if (!placeLibre() && fils_ < max_) {
    try {
      std::thread([this] { travailler(); }).detach();
    } catch (const std::exception&) {
      return false;
    }
    ++fils_;
    ++libres_;  // compté libre dès sa création : il prendra la connexion mise en file
  } else if (!placeLibre() &&
             !place_.wait_for(v, std::chrono::milliseconds(attenteMs), [&] { return placeLibre(); })) {
    return false;
  }
  file_.push_back(std::move(flux));
  travail_.notify_one();
  return true;
}

void PoolConnexions::travailler() {
  std::unique_lock v(m_);
  while (true) {
    const bool travail = travail_.wait_for(v, kGardeFilLibre, [&] { return !file_.empty() || fin_; });
    if (file_.empty()) {
      // A timed-out wait, or shutdown with an empty queue, ends the worker; a spurious wake just
      // loops.
      if (!travail || fin_) break;
      continue;
    }
    auto flux = std::move(file_.front());
    file_.pop_front();
    --libres_;
    v.unlock();
    traitement_(*flux);
    flux.reset();  // ferme la connexion
    v.lock();
    ++libres_;
    place_.notify_one();
  }
  --libres_;
  --fils_;
  place_.notify_all();
}

}  // namespace nakori::lan
