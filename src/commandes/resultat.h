#pragma once
// Résultat d'une commande hôte : une valeur JSON ou un texte d'erreur (jamais les deux).
#include <boost/json/value.hpp>
#include <string>
#include <utility>

namespace nakori {

class Resultat {
 public:
  static Resultat succes(boost::json::value valeur = nullptr) { return Resultat(true, std::move(valeur), {}); }
  static Resultat echec(std::string erreur) { return Resultat(false, nullptr, std::move(erreur)); }

  bool ok() const { return ok_; }
  const boost::json::value& valeur() const { return valeur_; }
  const std::string& erreur() const { return erreur_; }

 private:
  Resultat(bool ok, boost::json::value v, std::string e) : ok_(ok), valeur_(std::move(v)), erreur_(std::move(e)) {}
  bool ok_;
  boost::json::value valeur_;
  std::string erreur_;
};

}  // namespace nakori
