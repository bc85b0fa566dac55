#include "lan/miroirs_envoi.h"

namespace nakori::lan {

namespace {
bool memeTexte(const std::weak_ptr<const std::string>& a, const std::shared_ptr<const std::string>& b) {
  return !a.owner_before(b) && !b.owner_before(a);
}
}  // namespace

std::shared_ptr<const Miroir> MiroirsEnvoi::pour(const std::shared_ptr<const std::string>& texte) {
  if (!texte || texte->size() < seuil_) return nullptr;
  {
    std::lock_guard v(verrou_);
    // Un texte disparu (révision passée) libère son miroir ; les envois en cours gardent le leur.
    std::erase_if(entrees_, [](const auto& e) { return e.second.source.expired(); });
    if (const auto it = entrees_.find(texte.get()); it != entrees_.end() && memeTexte(it->second.source, texte))
      return it->second.miroir;
  }
  auto miroir = Miroir::creer(*texte);  // copie hors du verrou
  std::lock_guard v(verrou_);
  const auto [it, nouveau] = entrees_.try_emplace(texte.get(), Entree{texte, miroir});
  if (!nouveau && !memeTexte(it->second.source, texte)) it->second = Entree{texte, miroir};
  return it->second.miroir;
}

}  // namespace nakori::lan
