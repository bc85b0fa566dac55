#pragma once
// Freins contre la devinette (PIN, mot de passe, code d'invitation) et l'énumération des identifiants.
// Chaque règle compte les échecs d'une clé dans une fenêtre ; au seuil, la clé est bloquée un temps.
// Les tables sont bornées et n'oublient jamais une clé bloquée : pleines de clés bloquées, elles
// refusent les nouvelles (on ne débloque pas un attaquant en noyant la table).
#include <cstdint>
#include <deque>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_map>

#include "lan/appareils_connus.h"

namespace nakori::lan {

inline constexpr std::string_view kMessageTropDeTentatives = "Trop de tentatives : réessayez dans 30 secondes.";
inline constexpr std::string_view kMessageFreinMinute = "Trop de tentatives : réessayez dans une minute.";

struct RegleEchecs {
  int seuil;                  // échecs dans la fenêtre avant blocage
  std::int64_t fenetreMs;     // une fenêtre commence au premier échec
  std::int64_t blocageMs;
  std::size_t capacite;       // clés suivies au plus
};

class CompteurEchecs {
 public:
  explicit CompteurEchecs(RegleEchecs regle) : regle_(regle) {}
  // Bloquée, ou inconnue alors que la table est pleine de clés bloquées.
  bool bloque(const std::string& cle, std::int64_t maintenant) const;
  void echec(const std::string& cle, std::int64_t maintenant);
  void succes(const std::string& cle) { suivis_.erase(cle); }
  std::size_t taille() const { return suivis_.size(); }

 private:
  struct Suivi {
    int echecs = 0;
    std::int64_t debut = 0;
    std::int64_t bloqueJusqua = 0;
  };
  bool faitPlace(std::int64_t maintenant);

  RegleEchecs regle_;
  std::unordered_map<std::string, Suivi> suivis_;
};

// Échecs de toutes les adresses dans une fenêtre glissante. Le seuil ne compte que les échecs
// survenus depuis un moment donné : une invitation créée après une rafale n'en porte pas le poids.
class EchecsRecents {
 public:
  EchecsRecents(int seuil, std::int64_t fenetreMs, std::size_t capacite = 1024)
      : seuil_(seuil), fenetreMs_(fenetreMs), capacite_(capacite) {}
  void echec(std::int64_t maintenant);
  // Seuil atteint par les échecs de la fenêtre survenus à `depuis` ou après.
  bool bloque(std::int64_t maintenant, std::int64_t depuis = std::numeric_limits<std::int64_t>::min()) const;
  // Échecs de la fenêtre (au plus la capacité).
  std::size_t nombre(std::int64_t maintenant) const;

 private:
  int seuil_;
  std::int64_t fenetreMs_;
  std::size_t capacite_;
  std::deque<std::int64_t> moments_;
};

// Empreinte courte (16 octets) d'un texte : une clé de taille fixe, quel que soit ce qui est envoyé.
std::string empreinteCle(std::string_view texte);

// Les règles du serveur.
struct Freins {
  // Connexion : 5 échecs de suite pour un identifiant depuis une adresse → 30 s (le couple).
  CompteurEchecs couple{{5, 15 * 60 * 1000, 30000, 4096}};
  // Connexion : 10 échecs par minute pour un identifiant existant, toutes adresses confondues → 60 s.
  CompteurEchecs identifiant{{10, 60000, 60000, 4096}};
  // Connexion avec un identifiant inconnu : 20 par minute et par adresse.
  CompteurEchecs inconnus{{20, 60000, 60000, 4096}};
  // Codes d'invitation inconnus : 10 par minute et par adresse, 20 par minute en tout ; ces 20
  // ne freinent que les invitations qui existaient déjà quand ils ont eu lieu.
  CompteurEchecs invitationAdresse{{10, 60000, 60000, 4096}};
  EchecsRecents invitationTotal{20, 60000};
  // Sel demandé pour un identifiant inconnu : 10 par minute et par adresse.
  CompteurEchecs sel{{10, 60000, 60000, 4096}};
  // Appareils connus : leurs connexions ont leur propre frein.
  AppareilsConnus appareils;
};

}  // namespace nakori::lan
