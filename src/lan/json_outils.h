#pragma once
// Lecture tolérante des objets JSON reçus : un champ absent ou d'un autre type se lit vide.
#include <cstdint>
#include <memory>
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

// L'élément porte l'`id` texte donné.
inline bool memeId(const boost::json::value& element, std::string_view id) {
  const auto* v = champ(element, "id");
  return v && v->is_string() && v->get_string() == id;
}

// Marque de suppression de la fiche (table, id).
inline bool estMarqueDe(const boost::json::value& marque, std::string_view table, std::string_view id) {
  const auto* t = champ(marque, "table");
  return t && t->is_string() && t->get_string() == table && memeId(marque, id);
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

// Le nouvel objet remplace l'ancien en gardant sa mémoire (un simple déplacement par affectation
// recopierait tout quand les ressources mémoire diffèrent).
template <class T>
void prendre(T& cible, T&& source) {
  T ancien(std::move(cible));
  std::destroy_at(&cible);
  std::construct_at(&cible, std::move(source));
}

}  // namespace nakori::lan
