#pragma once
// Droits d'un rôle sur les données : liste de rôles permis, tout autre texte ne donne aucun droit.
#include <string>
#include <string_view>

#include <boost/json/object.hpp>

namespace nakori::lan {

struct DroitsDonnees {
  bool ecrire = false;
  bool supprimer = false;
};

inline DroitsDonnees droitsDuRole(std::string_view role) {
  if (role == "proprietaire" || role == "gestionnaire") return {true, true};
  if (role == "operateur") return {true, false};
  return {};  // "lecteur", vide, inconnu
}

// Rôle d'un compte : son texte, "lecteur" sans lui.
inline std::string roleDuCompte(const boost::json::object& compte) {
  const auto* r = compte.if_contains("role");
  return r && r->is_string() ? std::string(r->get_string()) : std::string("lecteur");
}

inline constexpr std::string_view kMessageLecteur = "Rôle Lecteur : accès strictement en lecture seule.";
inline constexpr std::string_view kMessageOperateur =
    "Rôle Opérateur : suppression réservée au Gestionnaire ou au Propriétaire.";

}  // namespace nakori::lan
