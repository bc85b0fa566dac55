#pragma once
// Appareils connus : après une connexion réussie, l'appareil reçoit un jeton d'appareil durable (jamais
// le jeton de session). Le serveur n'en garde que l'empreinte, avec l'identifiant. Une connexion qui le
// présente pour cet identifiant a son propre frein : les échecs venus d'ailleurs ne la bloquent pas.
// Le jeton seul n'ouvre rien : le PIN reste demandé. Fonctions appelées sous le verrou de l'état.
// Un jeton volé rejoué d'une autre adresse ne doit pas chasser le vrai téléphone : les échecs sont
// comptés par (jeton, adresse). Ceux de l'adresse de sa dernière connexion réussie (la sienne)
// mènent à la pause puis à l'oubli du jeton ; ceux d'une autre adresse ne freinent que cette
// adresse et, tous ensemble, les usages du jeton hors de chez lui, sans jamais le faire oublier.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <boost/json/array.hpp>
#include <boost/json/value.hpp>

#include "lan/compteur_echecs.h"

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
  explicit AppareilsConnus(std::size_t capacite = 4096)
      : adresseEtrangere_({kEchecsAvantPauseAppareil, 15 * 60 * 1000, kPauseAppareilMs, capacite}),
        horsDeChezLui_({kEchecsAvantOubliAppareil, 60000, 60000, capacite}) {}
  // Empreinte du jeton quand il est connu pour cet identifiant (en minuscules) et encore de confiance.
  std::optional<std::string> reconnaitre(std::string_view identifiant, std::string_view jeton,
                                         std::int64_t maintenant) const;
  bool enPause(const std::string& empreinte, const std::string& adresse, std::int64_t maintenant) const;
  // Échec d'une connexion avec ce jeton depuis cette adresse ; de chez lui, trop d'échecs de suite
  // et il n'est plus de confiance.
  void echec(const std::string& empreinte, const std::string& adresse, std::int64_t maintenant);
  // Connexion réussie : le jeton reconnu est gardé (compteur remis à zéro, l'adresse devient la
  // sienne), sinon un nouveau est donné. Rend le jeton à remettre à l'appareil.
  std::string succes(const std::string& identifiant, std::string_view jetonPresente,
                     const std::optional<std::string>& empreinte, const std::string& adresse,
                     std::int64_t maintenant);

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
    int echecs = 0;  // de suite, depuis le dernier succès, de son adresse
    std::int64_t pauseJusqua = 0;
    std::string adresse;  // de la dernière connexion réussie ; vide (ancien fichier) : aucune
  };
  bool chezLui(const Appareil& a, const std::string& adresse) const { return !a.adresse.empty() && a.adresse == adresse; }
  Appareil* trouver(const std::string& empreinte);
  const Appareil* trouver(const std::string& empreinte) const;
  void borner(const std::string& identifiant, std::int64_t maintenant);

  std::vector<Appareil> appareils_;
  // Hors de chez lui : par (jeton, adresse) comme le couple des inconnus, et pour le jeton entier
  // comme l'identifiant (dix par minute, toutes adresses étrangères ensemble).
  CompteurEchecs adresseEtrangere_;
  CompteurEchecs horsDeChezLui_;
};

}  // namespace nakori::lan
