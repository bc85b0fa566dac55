#pragma once
// Lecture tolérante des objets JSON reçus : un champ absent ou d'un autre type se lit vide.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <boost/json/value.hpp>

namespace nakori::lan {

inline const boost::json::value* champ(const boost::json::value& v, std::string_view cle) {
  const auto* o = v.if_object();
  return o ? o->if_contains(cle) : nullptr;
}

inline std::string texteDe(const boost::json::value& v, std::string_view cle) {
  const auto* c = champ(v, cle);
  return c && c->is_string() ? std::string(c->get_string()) : std::string();
}

inline bool estTexte(const boost::json::value& v, std::string_view cle) {
  const auto* c = champ(v, cle);
  return c && c->is_string();
}

// Vrai seulement pour le booléen true.
inline bool estVrai(const boost::json::value& v, std::string_view cle) {
  const auto* c = champ(v, cle);
  return c && c->is_bool() && c->get_bool();
}

inline std::optional<std::uint64_t> entierNonSigne(const boost::json::value* v) {
  if (!v) return std::nullopt;
  if (v->is_uint64()) return v->get_uint64();
  if (v->is_int64() && v->get_int64() >= 0) return static_cast<std::uint64_t>(v->get_int64());
  return std::nullopt;
}

inline std::optional<std::uint64_t> entierNonSigne(const boost::json::value& v, std::string_view cle) {
  return entierNonSigne(champ(v, cle));
}

}  // namespace nakori::lan
