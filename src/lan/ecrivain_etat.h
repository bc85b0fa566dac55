#pragma once
// Écritures groupées du fichier d'état : chaque demande reçoit un numéro ; un fil unique écrit
// l'état le plus récent, une fois pour toutes les demandes arrivées entre-temps, puis rappelle
// celles que cette écriture couvre. Une réponse qui attend son numéro ne part qu'une fois l'état
// sur le disque, ou avec l'échec de l'écriture.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace nakori::lan {

class EcrivainEtat {
 public:
  // `preparer` s'appelle sous le verrou de l'état (`verrou`) et rend le travail d'écriture à faire
  // hors de lui (rien quand il n'y a pas de fichier : la demande compte comme réussie). L'écriture
  // rend faux quand elle échoue : `annuler` est alors appelé sous le verrou de l'état, et toutes les
  // demandes faites jusque-là sans écriture réussie sont rappelées en échec.
  using Ecriture = std::function<bool()>;
  using Preparation = std::function<std::optional<Ecriture>()>;
  using Annulation = std::function<void()>;
  using Suite = std::function<void(bool reussie)>;

  EcrivainEtat(std::mutex& verrou, Preparation preparer, Annulation annuler = {});
  ~EcrivainEtat();  // écrit ce qui est demandé, rappelle tout le monde, arrête le fil
  EcrivainEtat(const EcrivainEtat&) = delete;
  EcrivainEtat& operator=(const EcrivainEtat&) = delete;

  // Sous le verrou de l'état, après un changement à garder : le numéro de l'écriture qui le couvrira.
  std::uint64_t demander();
  // `suite` est appelée (sur le fil d'écriture, ou tout de suite) une fois le numéro écrit ou en échec.
  void apres(std::uint64_t numero, Suite suite);
  // Hors du verrou de l'état : vrai quand le numéro est sur le disque (ou sans fichier).
  bool attendre(std::uint64_t numero);
  // Plus grand numéro couvert par une écriture réussie.
  std::uint64_t durable() const;
  std::uint64_t ecritures() const;  // écritures faites (mesures, tests)

 private:
  void boucle();
  bool reussie(std::uint64_t numero) const;  // sous m_, numéro déjà traité

  std::mutex& verrouEtat_;
  const Preparation preparer_;
  const Annulation annuler_;
  mutable std::mutex m_;
  std::condition_variable travail_, fait_;
  std::uint64_t demande_ = 0, ecrit_ = 0, durable_ = 0, ecritures_ = 0;
  // Plages de numéros rappelés en échec, les plus récentes seulement (une suite attend peu).
  std::deque<std::pair<std::uint64_t, std::uint64_t>> echecs_;
  std::multimap<std::uint64_t, Suite> suites_;
  bool fin_ = false;
  std::thread fil_;
};

}  // namespace nakori::lan
