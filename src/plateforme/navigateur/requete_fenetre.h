#pragma once
// Requête HTTP/1.1 reçue sur l'origine de la fenêtre : tête analysée (en-têtes en minuscules), corps.
// Fonctions pures, sans réseau.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace nakori::navigateur {

inline constexpr std::size_t kTeteMaxFenetre = 16384;
inline constexpr std::uint64_t kCorpsMaxFenetre = 256ull * 1024 * 1024;  // sauvegardes et PDF en base64

struct RequeteFenetre {
  std::string methode;
  std::string chemin;   // sans la requête, non décodé
  std::string requete;  // texte après « ? »
  std::map<std::string, std::string, std::less<>> entetes;  // noms en minuscules, valeurs rognées
  std::string corps;

  std::optional<std::string_view> entete(std::string_view nom) const;
  std::uint64_t longueurCorps() const;  // Content-Length, 0 sans lui ; illisible : UINT64_MAX
};

// Tête complète (jusqu'à la ligne vide incluse) ; rien si la ligne de requête est inutilisable ou si
// un en-tête est mal formé.
std::optional<RequeteFenetre> analyserTeteFenetre(std::string_view tete);

// Valeur du cookie `nom` dans un en-tête Cookie, sinon rien.
std::optional<std::string> valeurCookie(std::string_view entete, std::string_view nom);

// Valeur (non décodée) du paramètre `nom` d'une requête « a=1&b=2 », sinon rien.
std::optional<std::string> parametreRequete(std::string_view requete, std::string_view nom);

}  // namespace nakori::navigateur
