/*
 * Maps command names to handlers; a duplicate name is a logic_error, while executing turns an
 * unknown name or a handler exception into a Resultat::echec prefixed with the name.
 */
#include "commandes/table_commandes.h"

#include <exception>
#include <stdexcept>

namespace nakori {

void TableCommandes::enregistrer(std::string nom, GestionnaireCommande gestionnaire) {
  auto [it, insere] = gestionnaires_.emplace(std::move(nom), std::move(gestionnaire));
  if (!insere) throw std::logic_error("Commande hôte enregistrée deux fois : " + it->first);
}

bool TableCommandes::contient(std::string_view nom) const { return gestionnaires_.find(nom) != gestionnaires_.end(); }

Resultat TableCommandes::executer(std::string_view nom, const boost::json::object& args) const {
  auto it = gestionnaires_.find(nom);
  if (it == gestionnaires_.end()) return Resultat::echec("Commande inconnue : " + std::string(nom));
  try {
    // ErreurArgument derives from runtime_error, so it must be caught first to get the "nom : ..."
    // message rather than "nom impossible : ...".
    return it->second(Arguments(args));
  } catch (const ErreurArgument& e) {
    return Resultat::echec(std::string(nom) + " : " + e.what());
  } catch (const std::exception& e) {
    return Resultat::echec(std::string(nom) + " impossible : " + e.what());
  }
}

}  // namespace nakori
