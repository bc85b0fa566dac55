#pragma once
// Couture du serveur local avec le système, un fichier par plateforme (`*_posix`, `*_windows`).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

namespace nakori::lan {

#ifdef _WIN32
using PoigneeSocket = std::uintptr_t;
#else
using PoigneeSocket = int;
#endif

// Octets écrits sur la socket que le pair n'a pas encore acquittés ; rien quand le système ne le dit
// pas (ce qui est écrit compte alors comme remis).
std::optional<std::size_t> octetsNonRemis(PoigneeSocket socket);

// Second descripteur de la même socket d'écoute, pour qu'une autre boucle accepte elle-même ses
// connexions ; rien quand le système ne le permet pas (une seule boucle accepte et répartit).
std::optional<PoigneeSocket> dupliquerEcoute(PoigneeSocket ecoute);

// Au début de chaque fil de la boucle réseau : un pair parti pendant un envoi depuis un miroir ne
// doit pas tuer le processus (SIGPIPE), l'envoi échoue simplement.
void preparerFilReseau();

// Rend au système la mémoire libérée que l'allocateur garde encore (après une rafale de connexions).
void rendreMemoireLibre();

// Réglage de l'allocateur pour le serveur (fait une fois, au premier appel) : un bloc d'au moins
// kBlocRenduAussitot octets est pris au système à part et lui revient dès sa libération. Sans seuil
// fixe, glibc relève le sien à la première libération d'un gros bloc (un instantané de 10 Mo) et
// garde ensuite les suivants dans ses arènes.
inline constexpr std::size_t kBlocRenduAussitot = 256 * 1024;
void reglerAllocateur();

// Copie d'un long texte partagé dans un fichier anonyme du système, que la socket envoie sans le
// recopier (sendfile) ; fermé à la destruction.
class Miroir {
 public:
  // Rien quand le système ne le permet pas : le texte s'écrit alors tel quel.
  static std::shared_ptr<const Miroir> creer(std::string_view octets);
  ~Miroir();
  Miroir(const Miroir&) = delete;
  Miroir& operator=(const Miroir&) = delete;

  // Au plus `n` octets depuis `position`, sur une socket non bloquante : octets envoyés, 0 quand la
  // socket est pleine, -1 sur une erreur.
  std::ptrdiff_t envoyer(PoigneeSocket socket, std::size_t position, std::size_t n) const;

  // Octets tenus par les miroirs vivants (fichiers du système, hors du RSS du processus), et leur plus
  // haut depuis le dernier appel (banc).
  static std::size_t octetsVivants();
  static std::size_t octetsVivantsPic();

 private:
  Miroir(int descripteur, std::size_t taille);
  int descripteur_;
  std::size_t taille_;
};

}  // namespace nakori::lan
