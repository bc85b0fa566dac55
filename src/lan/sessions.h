#pragma once
// Sessions des appareils secondaires : jeton, vérification, activité, révocation.
// Toutes ces fonctions s'appellent sous le verrou de l'état.
#include <cstdint>
#include <string>
#include <string_view>

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>

#include "lan/reponse_http.h"

namespace nakori::lan {

struct EtatServeurWifi;

inline constexpr std::int64_t kInactiviteMaxMs = 300000;
inline constexpr std::int64_t kDureeSessionMs = 86400000;
// Sessions actives gardées par compte (les plus anciennes prennent fin) et sessions tenues en tout.
inline constexpr std::size_t kSessionsParCompte = 10;
inline constexpr std::size_t kSessionsMax = 256;
// Clé de l'empreinte SHA-256 du jeton, seule forme du jeton écrite sur le disque.
inline constexpr std::string_view kCleEmpreinteJeton = "token_sha256";
// Session la plus ancienne fermée par une connexion de trop sur le même compte : ni révocation ni
// expiration. Le motif accompagne le refus pour que l'appareil le distingue.
inline constexpr std::string_view kMotifAutreAppareil = "autre_appareil";
inline constexpr std::string_view kMessageAutreAppareil =
    "Session fermée : ce compte s'est connecté sur un autre appareil.";

// 256 bits de la source aléatoire sûre du système, en 64 chiffres hexadécimaux minuscules.
std::string genererJetonSession();

// SHA-256 du jeton en 64 chiffres hexadécimaux minuscules.
std::string empreinteJeton(std::string_view jeton);

bool sessionActive(const boost::json::value& session, std::int64_t maintenant);
// Telles que montrées au principal : une session relue du fichier n'a plus que l'empreinte de son
// jeton, qui tient lieu de jeton pour la révoquer.
boost::json::array sessionsActives(const boost::json::array& sessions, std::int64_t maintenant);

struct VerificationSession {
  bool ok = false;
  std::size_t index = 0;
  boost::json::object compte;  // copie du compte de la session
  std::string erreur;          // refus 401
  std::string motif;           // vide, ou kMotifAutreAppareil
};

VerificationSession verifierSession(EtatServeurWifi& etat, std::string_view jeton);
// Refus 401 d'une vérification manquée : {"ok":false,"erreur":…} et, quand il y en a un, "motif".
ReponseHttp refusSession(const VerificationSession& v);

// Marque révoquées toutes les sessions de ce jeton (non vide). `parEmpreinte` : le texte peut aussi être
// l'empreinte montrée au principal (commande de révocation, jamais la route de déconnexion).
void revoquerJeton(EtatServeurWifi& etat, std::string_view jeton, bool parEmpreinte = false);

// Nouvelle session (jeton et empreinte) ajoutée à la liste, dans les bornes ; rend le jeton.
std::string ouvrirSession(EtatServeurWifi& etat, boost::json::object session);

// Au plus kSessionsParCompte sessions actives par compte (les plus anciennes fermées, motif
// kMotifAutreAppareil) et
// kSessionsMax en tout (les sessions finies partent d'abord, puis les plus anciennes).
void bornerSessions(EtatServeurWifi& etat);

// Copie d'un compte sans sel ni empreintes.
boost::json::object compteSansSecrets(const boost::json::object& compte);

// Premier compte dont l'identifiant, en minuscules, vaut `identifiant` (déjà en minuscules).
boost::json::object* compteParIdentifiant(EtatServeurWifi& etat, std::string_view identifiant);

}  // namespace nakori::lan
