#pragma once
// Ce que le serveur fait d'une requête, quelle que soit la façon dont les octets arrivent : la boucle
// réseau (sockets.h) et le flux en mémoire (connexion.h) suivent les mêmes étapes.
//   1. controlerTete, dès la tête lue, sans verrou : un refus part aussitôt, le corps n'est pas lu ;
//   2. autoriser (si autoriserAvantCorps) : session et rôle avant de lire un gros corps ;
//   3. traiter, une fois le corps lu : route, puis la réponse quand le fichier d'état la couvre.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "lan/reponse_http.h"
#include "lan/requete_http.h"

namespace nakori::lan {

struct EtatServeurWifi;

class ServiceRequetes {
 public:
  virtual ~ServiceRequetes() = default;
  virtual std::optional<ReponseHttp> controlerTete(const RequeteHttp& requete) = 0;
  virtual bool autoriserAvantCorps(const RequeteHttp& requete) = 0;
  virtual std::optional<ReponseHttp> autoriser(const RequeteHttp& requete) = 0;  // prend le verrou
  // `fin` est appelée une fois, sur ce fil ou sur celui qui écrit le fichier d'état.
  virtual void traiter(RequeteHttp requete, std::function<void(ReponseHttp)> fin) = 0;
  // Session à laquelle compter la réponse (envois lourds bornés par session) ; vide pour une route
  // publique, même si la requête porte un jeton.
  virtual std::string session(const RequeteHttp&) const { return {}; }
};

// Sous le verrou : session (401) et droit d'écrire (403), sans rien lire du corps.
std::optional<ReponseHttp> autoriserAvantCorps(EtatServeurWifi& etat, const RequeteHttp& requete);

// Envoie `reponse` par `fin` quand le fichier d'état la permet : tout de suite, après l'écriture
// attendue (503 si elle échoue et que la réponse annonce un changement gardé), ou calculée de nouveau
// après elle.
void terminerRequete(EtatServeurWifi& etat, RequeteHttp requete, ReponseHttp reponse,
                     std::function<void(ReponseHttp)> fin);

// Service de l'état du serveur ; l'état doit lui survivre.
std::shared_ptr<ServiceRequetes> serviceDeLEtat(EtatServeurWifi& etat);

}  // namespace nakori::lan
