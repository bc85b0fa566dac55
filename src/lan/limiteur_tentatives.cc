#include "lan/limiteur_tentatives.h"

#include <iterator>

namespace nakori::lan {
namespace {
constexpr std::size_t kSuivisMax = 4096;
constexpr std::int64_t kOubliMs = 15 * 60 * 1000;
}  // namespace

bool LimiteurTentatives::bloque(const std::string& id, const std::string& adresse, std::int64_t maintenant) const {
  auto it = suivis_.find({id, adresse});
  return it != suivis_.end() && it->second.bloqueJusqua > maintenant;
}

void LimiteurTentatives::echec(const std::string& id, const std::string& adresse, std::int64_t maintenant) {
  if (suivis_.size() >= kSuivisMax) oublierAnciens(maintenant);
  auto& s = suivis_[{id, adresse}];
  if (s.bloqueJusqua != 0 && s.bloqueJusqua <= maintenant) s = Suivi{};  // blocage écoulé : nouveau décompte
  s.dernier = maintenant;
  if (++s.echecs >= kEchecsAvantBlocage) s.bloqueJusqua = maintenant + kDureeBlocageMs;
}

void LimiteurTentatives::succes(const std::string& id, const std::string& adresse) { suivis_.erase({id, adresse}); }

// Garde la table bornée : d'abord les suivis anciens et non bloqués, puis, au pire, les plus vieux.
void LimiteurTentatives::oublierAnciens(std::int64_t maintenant) {
  for (auto it = suivis_.begin(); it != suivis_.end();)
    it = (it->second.bloqueJusqua <= maintenant && maintenant - it->second.dernier > kOubliMs) ? suivis_.erase(it)
                                                                                                : std::next(it);
  while (suivis_.size() >= kSuivisMax) {
    auto plusVieux = suivis_.begin();
    for (auto it = suivis_.begin(); it != suivis_.end(); ++it)
      if (it->second.dernier < plusVieux->second.dernier) plusVieux = it;
    suivis_.erase(plusVieux);
  }
}

}  // namespace nakori::lan
