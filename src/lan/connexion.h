#pragma once
// Une connexion servie sur un flux bloquant (tests, fuzzing) : une requête lue, contrôlée, routée,
// une réponse écrite une fois le fichier d'état à jour. Mêmes étapes que la boucle réseau.
#include "lan/flux.h"
#include "lan/service_requetes.h"

namespace nakori::lan {

struct EtatServeurWifi;

void traiterConnexion(Flux& flux, ServiceRequetes& service);
void traiterConnexion(Flux& flux, EtatServeurWifi& etat);  // service de l'état (service_requetes.cc)

}  // namespace nakori::lan
