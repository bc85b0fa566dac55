#pragma once
// Lecture typée des arguments nommés d'une commande hôte.
// Un argument absent ou du mauvais type lève ErreurArgument, dont le texte nomme l'argument.
#include <boost/json/object.hpp>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace nakori {

class ErreurArgument : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Arguments {
 public:
  explicit Arguments(const boost::json::object& objet) : objet_(objet) {}

  std::string texte(std::string_view nom) const;
  bool booleen(std::string_view nom) const;
  std::uint16_t entierU16(std::string_view nom) const;
  // Nombre fini (entier ou décimal JSON).
  double nombre(std::string_view nom) const;
  bool present(std::string_view nom) const;
  // Tableau de textes (éventuellement vide).
  std::vector<std::string> textes(std::string_view nom) const;
  // Tableau de nombres finis (éventuellement vide).
  std::vector<double> nombres(std::string_view nom) const;

 private:
  const boost::json::value& exiger(std::string_view nom) const;
  const boost::json::object& objet_;
};

}  // namespace nakori
