#pragma once
// Réponse HTTP du serveur local et son écriture octet pour octet.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <boost/json/object.hpp>

#include "lan/flux.h"

namespace nakori::lan {

inline constexpr std::string_view kTypeJson = "application/json; charset=utf-8";
inline constexpr std::string_view kTypeTexte = "text/plain";
inline constexpr std::string_view kMessageEnregistrementImpossible =
    "Enregistrement impossible sur l'appareil maître (espace disque ?) : réessayez.";

// Un morceau du corps : un texte propre à la réponse ou un texte partagé (fichier, cache).
struct Morceau {
  std::string propre;
  std::shared_ptr<const std::string> partage;
  std::string_view vue() const { return partage ? std::string_view(*partage) : std::string_view(propre); }
};

struct ReponseHttp {
  int code = 200;
  std::string type;
  std::vector<Morceau> corps;
  // Numéro d'écriture du fichier d'état à attendre avant d'envoyer (0 : aucune).
  std::uint64_t ecriture = 0;
  // La réponse annonce un changement gardé : si l'écriture échoue, 503 à sa place.
  bool exigeEcriture = false;
  // La réponse se calcule de nouveau une fois l'écriture faite (lecture sans changement non gardé).
  bool recalculer = false;

  std::size_t longueur() const;
  std::string corpsEntier() const;  // tests
};

ReponseHttp reponseTexte(int code, std::string_view type, std::string corps);
ReponseHttp reponsePartagee(int code, std::string_view type, std::shared_ptr<const std::string> corps);
// Sérialisation compacte de l'objet, type JSON.
ReponseHttp reponseJson(int code, const boost::json::object& objet);
// Refus de l'API : {"ok":false,"erreur":message}.
ReponseHttp refus(int code, std::string_view message);

std::string_view raison(int code);

// Réponse à envoyer une fois l'écriture attendue faite (`reussie`) ou en échec.
ReponseHttp apresEcriture(ReponseHttp r, bool reussie);

// Ligne d'état et les quatre en-têtes, terminés par la ligne vide.
std::string teteReponse(const ReponseHttp& r);

// Écrit la tête puis le corps ; un échec d'écriture est ignoré (la connexion sera fermée).
void ecrireReponse(Flux& flux, const ReponseHttp& r);

}  // namespace nakori::lan
