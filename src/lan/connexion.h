#pragma once
// Une connexion : une requête lue, routée, une réponse écrite ; la connexion est ensuite fermée.
#include "lan/flux.h"

namespace nakori::lan {

struct EtatServeurWifi;

void traiterConnexion(Flux& flux, EtatServeurWifi& etat);

}  // namespace nakori::lan
