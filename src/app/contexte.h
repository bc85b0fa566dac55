#pragma once
// Contexte de l'application : configuration fixe et table du contenu embarqué.
#include <functional>
#include <memory>

#include "contenu/contenu_embarque.h"

namespace nakori {

struct ContexteApplication {
  ContenuEmbarque contenu;
};

// Construit le contexte sur un fil dédié à pile de 8 Mio (8388608 octets) et l'attend.
// Lève std::runtime_error si le fil ne peut être créé ou si la construction échoue.
std::shared_ptr<ContexteApplication> construireContexteSurFil(
    const std::function<std::shared_ptr<ContexteApplication>()>& fabrique);

inline constexpr std::size_t kPileFilContexte = 8388608;

}  // namespace nakori
