#pragma once
// Compteurs d'échecs des freins : par clé (adresse, identifiant, jeton…) ou tous ensemble.
#include <cstdint>
#include <deque>
#include <limits>
#include <optional>
#include <string>
#include <unordered_map>

namespace nakori::lan {

struct RegleEchecs {
  int seuil;                  // échecs dans la fenêtre avant blocage
  std::int64_t fenetreMs;     // une fenêtre commence au premier échec
  std::int64_t blocageMs;
  std::size_t capacite;       // clés suivies au plus
};

// Échecs de toutes les adresses dans une fenêtre glissante. Le seuil peut ne compter que les échecs
// survenus depuis un moment donné.
class EchecsRecents {
 public:
  EchecsRecents(int seuil, std::int64_t fenetreMs, std::size_t capacite = 1024)
      : seuil_(seuil), fenetreMs_(fenetreMs), capacite_(capacite) {}
  void echec(std::int64_t maintenant);
  // Seuil atteint par les échecs de la fenêtre survenus à `depuis` ou après.
  bool bloque(std::int64_t maintenant, std::int64_t depuis = std::numeric_limits<std::int64_t>::min()) const;
  // Échecs de la fenêtre (au plus la capacité).
  std::size_t nombre(std::int64_t maintenant) const;
  // Moment où le seuil a été atteint, tant qu'il l'est sans interruption ; rien hors du frein.
  std::optional<std::int64_t> debutFrein(std::int64_t maintenant) const;

 private:
  int seuil_;
  std::optional<std::int64_t> debutFrein_;
  std::int64_t fenetreMs_;
  std::size_t capacite_;
  std::deque<std::int64_t> moments_;
};

// Chaque clé compte ses échecs dans une fenêtre ; au seuil, elle est bloquée un temps. La table est
// bornée : un suivi n'en sort que lorsque ses échecs sont passés (jamais en cours de décompte, sinon
// des adresses qui tournent effaceraient chacune le compte des autres). Une clé qui ne trouve pas de
// place compte dans un budget commun de débordement (un seuil par fenêtre pour toutes) : une table
// pleine ne refuse pas une clé sans échec, sauf quand ce budget aussi est épuisé.
class CompteurEchecs {
 public:
  explicit CompteurEchecs(RegleEchecs regle) : regle_(regle), debordement_(regle.seuil, regle.fenetreMs) {}
  bool bloque(const std::string& cle, std::int64_t maintenant) const;
  // Des échecs à elle dans sa fenêtre (ou un blocage en cours).
  bool aDesEchecs(const std::string& cle, std::int64_t maintenant) const;
  void echec(const std::string& cle, std::int64_t maintenant);
  void succes(const std::string& cle) { suivis_.erase(cle); }
  std::size_t taille() const { return suivis_.size(); }

 private:
  struct Suivi {
    int echecs = 0;
    std::int64_t debut = 0;
    std::int64_t bloqueJusqua = 0;
  };
  bool passe(const Suivi& s, std::int64_t maintenant) const;
  bool pleine(std::int64_t maintenant) const;
  bool faitPlace(std::int64_t maintenant);

  RegleEchecs regle_;
  std::unordered_map<std::string, Suivi> suivis_;
  EchecsRecents debordement_;
};

}  // namespace nakori::lan
