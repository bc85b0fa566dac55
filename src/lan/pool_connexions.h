#pragma once
// Fils des connexions : au plus `max` à la fois, gardés quelques secondes une fois libres pour
// éviter de créer un fil par requête. Chaque connexion est servie par un seul fil, sans attendre
// les autres ; quand tous sont occupés, une nouvelle connexion attend brièvement puis est fermée.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

#include "lan/flux.h"

namespace nakori::lan {

class PoolConnexions {
 public:
  using Traitement = std::function<void(Flux&)>;

  PoolConnexions(std::size_t max, Traitement traitement);
  ~PoolConnexions();  // attend la fin de tous les fils
  PoolConnexions(const PoolConnexions&) = delete;
  PoolConnexions& operator=(const PoolConnexions&) = delete;

  // Faux (la connexion est alors fermée) quand aucun fil ne se libère en `attenteMs`.
  bool confier(std::unique_ptr<Flux> flux, int attenteMs);

  std::size_t fils();

 private:
  void travailler();
  bool placeLibre() const { return libres_ > file_.size(); }

  const std::size_t max_;
  const Traitement traitement_;
  std::mutex m_;
  std::condition_variable travail_, place_;
  std::deque<std::unique_ptr<Flux>> file_;
  std::size_t fils_ = 0, libres_ = 0;
  bool fin_ = false;
};

}  // namespace nakori::lan
