#pragma once
// Miroirs des longs textes partagés (instantané d'une révision, fichiers embarqués) : créés au premier
// envoi, gardés tant que le texte vit, oubliés après.
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "lan/plateforme_serveur.h"

namespace nakori::lan {

class MiroirsEnvoi {
 public:
  explicit MiroirsEnvoi(std::size_t seuil) : seuil_(seuil) {}
  // Le miroir du texte, s'il est assez long et que le système en donne un ; sinon rien.
  std::shared_ptr<const Miroir> pour(const std::shared_ptr<const std::string>& texte);

 private:
  struct Entree {
    std::weak_ptr<const std::string> source;
    std::shared_ptr<const Miroir> miroir;  // rien : le système n'en donne pas, inutile de réessayer
  };
  const std::size_t seuil_;
  std::mutex verrou_;
  std::unordered_map<const std::string*, Entree> entrees_;
};

}  // namespace nakori::lan
