#pragma once
// Qui a droit à l'origine de la fenêtre : la seule fenêtre lancée par l'hôte. Le jeton de départ (une
// fois, dans la première adresse) s'échange contre un cookie HttpOnly SameSite=Strict ; toute autre
// requête doit le présenter, depuis l'origine de la fenêtre et avec son nom d'hôte. Logique pure.
#include <mutex>
#include <string>
#include <string_view>

#include "plateforme/navigateur/requete_fenetre.h"

namespace nakori::navigateur {

inline constexpr std::string_view kHoteFenetre = "velorane.localhost";
inline constexpr std::string_view kOrigineFenetre = "http://velorane.localhost";
inline constexpr std::string_view kNomCookie = "nakori_fenetre";
inline constexpr std::string_view kCheminEntree = "/__nakori/entree";
inline constexpr std::string_view kCheminPremierPlan = "/__nakori/premier-plan";
inline constexpr std::string_view kEnteteInstance = "x-nakori-instance";

enum class Acces { Refuse, Entree, Reentree, Autorise, Instance };

struct DecisionAcces {
  Acces acces = Acces::Refuse;
  std::string motif;      // pour le refus (texte court, jamais un secret)
  std::string jetonNeuf;  // Reentree : jeton de départ neuf, à suivre aussitôt
};

// 32 octets tirés au hasard, en hexadécimal.
std::string tirerSecret();

class GardeFenetre {
 public:
  // Trois secrets tirés au hasard par l'appelant : jeton de départ, valeur du cookie, secret
  // d'instance (second démarrage qui demande le premier plan).
  GardeFenetre(std::string jetonDepart, std::string cookie, std::string secretInstance);

  // Sûr entre fils ; le jeton de départ ne sert qu'une fois. Présenté une seconde fois alors que
  // le cookie n'a encore servi à personne : celui qui l'a pris d'abord (un autre programme qui a lu
  // la ligne de commande) n'entre pas, le cookie change et le présentateur reçoit un jeton neuf
  // (une fois). Sinon, la fenêtre lancée est tenue dehors : `entreeVolee` le dit à l'hôte.
  DecisionAcces examiner(const RequeteFenetre& r);

  // Nouvelle fenêtre lancée par l'hôte : un jeton de départ neuf, qui sert une fois.
  void renouvelerJeton(std::string jeton);
  // Vrai quand le jeton de la fenêtre lancée a déjà servi à un autre, cookie déjà utilisé.
  bool entreeVolee() const;

  // En-tête Set-Cookie posé à l'entrée.
  std::string enteteCookie() const;

 private:
  mutable std::mutex verrou_;
  std::string jetonDepart_;
  bool jetonUtilise_ = false;
  bool cookieUtilise_ = false;
  bool changementFait_ = false;
  bool entreeVolee_ = false;
  std::string cookie_;
  const std::string secretInstance_;
};

}  // namespace nakori::navigateur
