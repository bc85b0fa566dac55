#pragma once
// Freins contre la devinette (PIN, mot de passe, code d'invitation) et l'énumération des identifiants.
// Chaque règle compte les échecs d'une clé dans une fenêtre ; au seuil, la clé est bloquée un temps
// (`compteur_echecs.h` : tables bornées qui n'oublient jamais un décompte en cours).
#include <string>
#include <string_view>

#include "lan/appareils_connus.h"
#include "lan/compteur_echecs.h"

namespace nakori::lan {

inline constexpr std::string_view kMessageTropDeTentatives = "Trop de tentatives : réessayez dans 30 secondes.";
inline constexpr std::string_view kMessageFreinMinute = "Trop de tentatives : réessayez dans une minute.";

// Empreinte courte (16 octets) d'un texte : une clé de taille fixe, quel que soit ce qui est envoyé.
std::string empreinteCle(std::string_view texte);

// Les règles du serveur ; `capacite` borne chaque table de clés (réduite dans les essais).
struct Freins {
  explicit Freins(std::size_t capacite = 4096)
      : couple({5, 15 * 60 * 1000, 30000, capacite}),
        identifiant({10, 60000, 60000, capacite}),
        inconnus({20, 60000, 60000, capacite}),
        invitationAdresse({10, 60000, 60000, capacite}),
        sel({10, 60000, 60000, capacite}),
        appareils(capacite) {}
  // Connexion : 5 échecs de suite pour un identifiant depuis une adresse → 30 s (le couple).
  CompteurEchecs couple;
  // Connexion : 10 échecs par minute pour un identifiant existant, toutes adresses confondues → 60 s.
  CompteurEchecs identifiant;
  // Connexion avec un identifiant inconnu : 20 par minute et par adresse.
  CompteurEchecs inconnus;
  // Codes d'invitation inconnus : 10 par minute et par adresse, 20 par minute en tout.
  CompteurEchecs invitationAdresse;
  EchecsRecents invitationTotal{20, 60000};
  // Sel demandé pour un identifiant inconnu : 10 par minute et par adresse.
  CompteurEchecs sel;
  // Appareils connus : leurs connexions ont leur propre frein.
  AppareilsConnus appareils;
};

}  // namespace nakori::lan
