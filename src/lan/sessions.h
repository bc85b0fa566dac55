#pragma once
// Sessions des appareils secondaires : jeton, vérification, activité, révocation.
// Toutes ces fonctions s'appellent sous le verrou de l'état.
#include <cstdint>
#include <string>
#include <string_view>

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>

namespace nakori::lan {

struct EtatServeurWifi;

inline constexpr std::int64_t kInactiviteMaxMs = 300000;
inline constexpr std::int64_t kDureeSessionMs = 86400000;

// 256 bits de la source aléatoire sûre du système, en 64 chiffres hexadécimaux minuscules.
std::string genererJetonSession();

// Égalité en temps constant pour des textes de même longueur (longueurs différentes : faux).
bool egauxTempsConstant(std::string_view a, std::string_view b);

bool sessionActive(const boost::json::value& session, std::int64_t maintenant);
boost::json::array sessionsActives(const boost::json::array& sessions, std::int64_t maintenant);

struct VerificationSession {
  bool ok = false;
  std::size_t index = 0;
  boost::json::object compte;  // copie du compte de la session
  std::string erreur;          // refus 401
};

VerificationSession verifierSession(EtatServeurWifi& etat, std::string_view jeton);

// Marque révoquées toutes les sessions de ce jeton (non vide).
void revoquerJeton(EtatServeurWifi& etat, std::string_view jeton);

// Copie d'un compte sans sel ni empreintes.
boost::json::object compteSansSecrets(const boost::json::object& compte);

// Premier compte dont l'identifiant, en minuscules, vaut `identifiant` (déjà en minuscules).
boost::json::object* compteParIdentifiant(EtatServeurWifi& etat, std::string_view identifiant);

}  // namespace nakori::lan
