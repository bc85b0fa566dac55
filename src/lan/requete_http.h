#pragma once
// Lecture d'une requête HTTP/1.1 (une seule par connexion) : tête, en-têtes utiles, corps.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "lan/flux.h"

namespace nakori::lan {

inline constexpr std::size_t kMorceauLecture = 4096;
inline constexpr std::size_t kTeteMax = 65535;
inline constexpr std::uint64_t kCorpsMax = 4194304;

struct RequeteHttp {
  std::string methode;
  std::string chemin;      // décodé
  std::string requete;     // texte après "?", non décodé
  std::string jeton;       // jeton « Bearer », vide sans lui
  std::uint64_t longueurDeclaree = 0;
  std::string corps;       // UTF-8, octets invalides remplacés
  std::string adressePair;
};

// Analyse la tête (jusqu'à CR LF CR LF inclus). Rien quand la première ligne n'a pas à la fois
// une méthode et une cible.
std::optional<RequeteHttp> analyserTete(std::string_view tete);

// Valeur de Content-Length : "+" facultatif puis chiffres ; illisible ou trop grande → 0 ; plafonnée.
std::uint64_t lireLongueur(std::string_view valeur);

// Jeton d'une valeur Authorization : "Bearer " ou "bearer " puis le jeton, rogné ; sinon vide.
std::string lireJeton(std::string_view valeur);

// Lit une requête entière sur le flux. Rien quand la connexion doit être fermée sans réponse
// (tête incomplète, trop longue, sans méthode ou cible, pair muet).
std::optional<RequeteHttp> lireRequete(Flux& flux);

}  // namespace nakori::lan
