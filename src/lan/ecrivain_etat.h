#pragma once
// Écritures groupées du fichier d'état : chaque demande reçoit un numéro ; un fil unique écrit
// l'état le plus récent, une fois pour toutes les demandes arrivées entre-temps, puis rappelle
// celles que cette écriture couvre. Une réponse qui attend son numéro ne part qu'une fois l'état
// sur le disque.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace nakori::lan {

class EcrivainEtat {
 public:
  // `preparer` s'appelle sous le verrou de l'état (`verrou`) et rend le travail d'écriture à faire
  // hors de lui (rien quand il n'y a pas de fichier) ; l'échec d'une écriture est ignoré.
  using Ecriture = std::function<void()>;
  using Preparation = std::function<std::optional<Ecriture>()>;

  EcrivainEtat(std::mutex& verrou, Preparation preparer);
  ~EcrivainEtat();  // écrit ce qui est demandé, rappelle tout le monde, arrête le fil
  EcrivainEtat(const EcrivainEtat&) = delete;
  EcrivainEtat& operator=(const EcrivainEtat&) = delete;

  // Sous le verrou de l'état, après un changement à garder : le numéro de l'écriture qui le couvrira.
  std::uint64_t demander();
  // `suite` est appelée (sur le fil d'écriture, ou tout de suite) une fois le numéro écrit.
  void apres(std::uint64_t numero, std::function<void()> suite);
  // Hors du verrou de l'état.
  void attendre(std::uint64_t numero);
  std::uint64_t ecritures() const;  // écritures faites (mesures, tests)

 private:
  void boucle();

  std::mutex& verrouEtat_;
  const Preparation preparer_;
  mutable std::mutex m_;
  std::condition_variable travail_, fait_;
  std::uint64_t demande_ = 0, ecrit_ = 0, ecritures_ = 0;
  std::multimap<std::uint64_t, std::function<void()>> suites_;
  bool fin_ = false;
  std::thread fil_;
};

}  // namespace nakori::lan
