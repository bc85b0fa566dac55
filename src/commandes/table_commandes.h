#pragma once
// Table des commandes hôte : nom → gestionnaire. Indépendante de la fenêtre :
// le pont du web view, le mode sans fenêtre et les tests appellent le même `executer`.
// `executer` est sûr entre fils une fois la table remplie (elle n'est plus modifiée ensuite).
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include <boost/json/object.hpp>

#include "commandes/arguments.h"
#include "commandes/resultat.h"

namespace nakori {

using GestionnaireCommande = std::function<Resultat(const Arguments&)>;

class TableCommandes {
 public:
  // Un nom déjà présent est une erreur de programmation : lève std::logic_error.
  void enregistrer(std::string nom, GestionnaireCommande gestionnaire);

  // Commande inconnue, argument manquant ou mal typé, exception : toujours un échec, jamais un crash.
  Resultat executer(std::string_view nom, const boost::json::object& args) const;

  bool contient(std::string_view nom) const;

 private:
  std::map<std::string, GestionnaireCommande, std::less<>> gestionnaires_;
};

}  // namespace nakori
