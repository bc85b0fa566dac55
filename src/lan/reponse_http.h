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

// Ligne d'état et les quatre en-têtes, terminés par la ligne vide.
std::string teteReponse(const ReponseHttp& r);

// Écrit la tête puis le corps ; un échec d'écriture est ignoré (la connexion sera fermée).
void ecrireReponse(Flux& flux, const ReponseHttp& r);

}  // namespace nakori::lan
