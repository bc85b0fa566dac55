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

enum class Acces { Refuse, Entree, Autorise, Instance };

struct DecisionAcces {
  Acces acces = Acces::Refuse;
  std::string motif;  // pour le refus (texte court, jamais un secret)
};

class GardeFenetre {
 public:
  // Trois secrets tirés au hasard par l'appelant : jeton de départ, valeur du cookie, secret
  // d'instance (second démarrage qui demande le premier plan).
  GardeFenetre(std::string jetonDepart, std::string cookie, std::string secretInstance);

  // Sûr entre fils ; le jeton de départ ne sert qu'une fois.
  DecisionAcces examiner(const RequeteFenetre& r);

  // En-tête Set-Cookie posé à l'entrée.
  std::string enteteCookie() const;

 private:
  std::mutex verrou_;
  std::string jetonDepart_;
  bool jetonUtilise_ = false;
  const std::string cookie_;
  const std::string secretInstance_;
};

}  // namespace nakori::navigateur
