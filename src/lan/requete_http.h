#pragma once
// Lecture d'une requête HTTP/1.1 (une seule par connexion) : tête, en-têtes utiles, corps.
// `AnalyseurRequete` reçoit les octets au fil de l'eau (boucle réseau) ; `lireTete`, `lireCorps`
// et `lireRequete` le nourrissent depuis un flux bloquant (tests, fuzzing).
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
  std::uint64_t longueurDeclaree = 0;  // plafonnée à kCorpsMax
  bool corpsTropGrand = false;         // longueur annoncée au-delà de kCorpsMax (ou qui déborde)
  std::optional<std::string> hote;     // Host, ou l'autorité d'une cible absolue
  std::string corps;       // UTF-8, octets invalides remplacés
  std::string adressePair;
  bool recalculee = false;  // seconde lecture, après l'écriture attendue : servie telle quelle
};

// Analyse la tête (jusqu'à la ligne vide incluse). Rien quand la première ligne n'a pas à la fois
// une méthode et une cible.
std::optional<RequeteHttp> analyserTete(std::string_view tete);

// Valeur de Content-Length : "+" facultatif puis chiffres ; illisible → 0 ; qui déborde → UINT64_MAX.
std::uint64_t lireLongueur(std::string_view valeur);

// Jeton d'une valeur Authorization : "Bearer " ou "bearer " puis le jeton, rogné ; sinon vide.
std::string lireJeton(std::string_view valeur);

class AnalyseurRequete {
 public:
  enum class Etape { Tete, Corps, Complete, Invalide };

  // Octets reçus ; rend l'étape atteinte. Sans ligne vide dans les kTeteMax premiers octets, ou avec
  // une première ligne inutilisable : Invalide (connexion fermée sans réponse).
  Etape recevoir(std::string_view octets);
  // Fin du flux ou délai écoulé pendant le corps : le corps reçu est gardé tel quel.
  void terminerCorps();

  Etape etape() const { return etape_; }
  RequeteHttp& requete() { return requete_; }
  std::uint64_t corpsRestant() const { return etape_ == Etape::Corps ? attendu_ - brut_.size() : 0; }

 private:
  void completer();

  Etape etape_ = Etape::Tete;
  std::string tampon_;  // tête en cours
  std::string brut_;    // corps reçu, pas encore validé en UTF-8
  std::uint64_t attendu_ = 0;
  RequeteHttp requete_;
};

// Lit la tête sur le flux ; le corps déjà reçu reste dans l'analyseur. Faux quand la connexion doit
// être fermée sans réponse (tête incomplète, trop longue, sans méthode ou cible, pair muet).
bool lireTete(Flux& flux, AnalyseurRequete& analyseur);
// Lit le reste du corps ; s'arrête tôt quand le pair ferme ou se tait.
void lireCorps(Flux& flux, AnalyseurRequete& analyseur);
// Les deux à la suite (sans contrôle entre les deux).
std::optional<RequeteHttp> lireRequete(Flux& flux);

}  // namespace nakori::lan
