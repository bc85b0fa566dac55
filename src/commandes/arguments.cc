/*
 * Each typed accessor looks the name up through exiger, which throws ErreurArgument for a missing
 * name, then checks the JSON kind and throws ErreurArgument stating the expected type. The object
 * is held by reference, so it must outlive the Arguments.
 */
#include "commandes/arguments.h"

#include <boost/json/value.hpp>

#include <cmath>

namespace nakori {

const boost::json::value& Arguments::exiger(std::string_view nom) const {
  auto it = objet_.find(nom);
  if (it == objet_.end()) throw ErreurArgument("Argument manquant : " + std::string(nom));
  return it->value();
}

std::string Arguments::texte(std::string_view nom) const {
  const auto& v = exiger(nom);
  if (!v.is_string()) throw ErreurArgument("Argument invalide : " + std::string(nom) + " doit être un texte");
  return std::string(v.get_string());
}

bool Arguments::booleen(std::string_view nom) const {
  const auto& v = exiger(nom);
  if (!v.is_bool()) throw ErreurArgument("Argument invalide : " + std::string(nom) + " doit être un booléen");
  return v.get_bool();
}

std::uint16_t Arguments::entierU16(std::string_view nom) const {
  const auto& v = exiger(nom);
  // n starts at -1 so any kind not handled below (string, bool, fractional double) falls into the
  // range check and is rejected.
  std::int64_t n = -1;
  if (v.is_int64()) n = v.get_int64();
  else if (v.is_uint64()) n = v.get_uint64() > 65535 ? -1 : static_cast<std::int64_t>(v.get_uint64());
  else if (v.is_double() && v.get_double() == static_cast<double>(static_cast<std::int64_t>(v.get_double())))
    n = static_cast<std::int64_t>(v.get_double());
  if (n < 0 || n > 65535)
    throw ErreurArgument("Argument invalide : " + std::string(nom) + " doit être un entier de 0 à 65535");
  return static_cast<std::uint16_t>(n);
}

double Arguments::nombre(std::string_view nom) const {
  const auto& v = exiger(nom);
  // Integer and decimal JSON numbers both pass; the value is converted to double once for the
  // finiteness test and again for the result.
  if (!v.is_number() || !std::isfinite(v.to_number<double>()))
    throw ErreurArgument("Argument invalide : " + std::string(nom) + " doit être un nombre");
  return v.to_number<double>();
}

std::vector<std::string> Arguments::textes(std::string_view nom) const {
  const auto& v = exiger(nom);
  const auto* tableau = v.if_array();
  std::vector<std::string> r;
  if (tableau) {
    r.reserve(tableau->size());
    for (const auto& e : *tableau) {
      if (!e.is_string()) {
        // Nulling tableau doubles as the failure flag: one non-string element rejects the whole
        // array and the partial r is discarded, while an empty array yields an empty vector.
        tableau = nullptr;
        break;
      }
      r.emplace_back(e.get_string());
    }
  }
  if (!tableau) throw ErreurArgument("Argument invalide : " + std::string(nom) + " doit être un tableau de textes");
  return r;
}

std::vector<double> Arguments::nombres(std::string_view nom) const {
  const auto& v = exiger(nom);
  const auto* tableau = v.if_array();
  std::vector<double> r;
  if (tableau) {
    r.reserve(tableau->size());
    for (const auto& e : *tableau) {
      // Same rule as textes: the first element that is not a finite number fails the whole array.
      if (!e.is_number() || !std::isfinite(e.to_number<double>())) {
        tableau = nullptr;
        break;
      }
      r.push_back(e.to_number<double>());
    }
  }
  if (!tableau) throw ErreurArgument("Argument invalide : " + std::string(nom) + " doit être un tableau de nombres");
  return r;
}

bool Arguments::present(std::string_view nom) const { return objet_.contains(nom); }

}  // namespace nakori
