#pragma once
// Une connexion servie depuis des octets quelconques, avec les invariants que le fuzzing surveille.
// Partagé par la cible libFuzzer et la relecture du corpus dans les tests.
#include <cstddef>
#include <cstdint>
#include <string>

#include "lan/connexion.h"
#include "lan/controle_requete.h"
#include "lan/flux_memoire.h"
#include "lan/requete_http.h"

namespace nakori::lan {

// Service témoin : les contrôles réels, une route qui garde la requête et répond 200.
class ServiceTemoin : public ServiceRequetes {
 public:
  std::optional<ReponseHttp> controlerTete(const RequeteHttp& r) override {
    tete = r;
    auto refus = lan::controlerTete(r);
    refusee = refus.has_value();
    return refus;
  }
  bool autoriserAvantCorps(const RequeteHttp& r) override {
    return autorisationAvantCorps(r) && r.longueurDeclaree > kCorpsPetitMax;
  }
  std::optional<ReponseHttp> autoriser(const RequeteHttp&) override { return std::nullopt; }
  void traiter(RequeteHttp r, std::function<void(ReponseHttp)> fin) override {
    traitee = std::move(r);
    fin(reponseTexte(200, kTypeTexte, "ok"));
  }
  std::optional<RequeteHttp> tete, traitee;
  bool refusee = false;
};

// Vrai quand les invariants tiennent ; le premier octet choisit la taille des morceaux lus.
inline bool exercerRequete(const std::uint8_t* donnees, std::size_t taille) {
  const std::size_t morceau = taille ? 1 + donnees[0] * 17u : kMorceauLecture;
  const std::string octets(reinterpret_cast<const char*>(donnees), taille);
  FluxMemoire flux(octets, morceau);
  ServiceTemoin service;
  traiterConnexion(flux, service);
  if (!service.tete) return flux.sortie().empty();  // fermée sans réponse
  const auto& t = *service.tete;
  if (t.methode.empty() || t.longueurDeclaree > kCorpsMax) return false;
  if (!flux.sortie().starts_with("HTTP/1.1 ")) return false;
  // Refusée à la tête : rien du corps n'a été lu au-delà du morceau qui portait la fin de tête.
  if (service.refusee) return !service.traitee && flux.lus() <= kTeteMax + 2 * morceau;
  if (t.corpsTropGrand || (t.hote && !hotePermis(*t.hote))) return false;
  if (!service.traitee) return false;
  const auto& r = *service.traitee;
  const bool petite = !autorisationAvantCorps(r);
  return r.corps.size() <= r.longueurDeclaree * 3 && (!petite || r.longueurDeclaree <= kCorpsPetitMax) &&
         flux.lus() <= kTeteMax + morceau + r.longueurDeclaree;
}

}  // namespace nakori::lan
