#pragma once
// Appareils connus : après une connexion réussie, l'appareil reçoit un jeton d'appareil durable (jamais
// le jeton de session). Le serveur n'en garde que l'empreinte, avec l'identifiant. Une connexion qui le
// présente pour cet identifiant a son propre frein : les échecs venus d'ailleurs ne la bloquent pas.
// Le jeton seul n'ouvre rien : le PIN reste demandé. Fonctions appelées sous le verrou de l'état.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <boost/json/array.hpp>
#include <boost/json/value.hpp>

namespace nakori::lan {

// Échecs de suite avant une pause, durée de la pause, échecs de suite avant que le jeton ne soit oublié.
inline constexpr int kEchecsAvantPauseAppareil = 5;
inline constexpr std::int64_t kPauseAppareilMs = 30000;
inline constexpr int kEchecsAvantOubliAppareil = 10;
// Jetons gardés par identifiant et en tout (les moins récemment servis partent) ; oubliés après
// 180 jours sans connexion.
inline constexpr std::size_t kAppareilsParIdentifiant = 8;
inline constexpr std::size_t kAppareilsMax = 512;
inline constexpr std::int64_t kDureeAppareilMs = 180LL * 86400000;

class AppareilsConnus {
 public:
  // Empreinte du jeton quand il est connu pour cet identifiant (en minuscules) et encore de confiance.
  std::optional<std::string> reconnaitre(std::string_view identifiant, std::string_view jeton,
                                         std::int64_t maintenant) const;
  bool enPause(const std::string& empreinte, std::int64_t maintenant) const;
  // Échec d'une connexion de cet appareil ; trop d'échecs de suite et il n'est plus de confiance.
  void echec(const std::string& empreinte, std::int64_t maintenant);
  // Connexion réussie : le jeton reconnu est gardé (compteur remis à zéro), sinon un nouveau est
  // donné. Rend le jeton à remettre à l'appareil.
  std::string succes(const std::string& identifiant, std::string_view jetonPresente,
                     const std::optional<std::string>& empreinte, std::int64_t maintenant);

  boost::json::array pourFichier() const;
  // Reprend la liste du fichier d'état (absente dans un ancien fichier : rien ne change).
  void reprendre(const boost::json::value* liste, std::int64_t maintenant);
  std::size_t taille() const { return appareils_.size(); }

 private:
  struct Appareil {
    std::string identifiant;
    std::string empreinte;  // SHA-256 hexadécimal du jeton
    std::int64_t creeLe = 0;
    std::int64_t dernierUsage = 0;
    int echecs = 0;  // de suite, depuis le dernier succès
    std::int64_t pauseJusqua = 0;
  };
  Appareil* trouver(const std::string& empreinte);
  const Appareil* trouver(const std::string& empreinte) const;
  void borner(const std::string& identifiant, std::int64_t maintenant);

  std::vector<Appareil> appareils_;
};

}  // namespace nakori::lan
