#pragma once
// Table du contenu embarqué : {chemin, octets compressés (méthode de compression.h), taille}.
// Lecture sûre entre fils ; chaque fichier est décompressé une seule fois puis gardé en mémoire.
#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace nakori {

struct EntreeContenu {
  std::string chemin;                       // relatif, sans "/" initial : "index.html", "assets/x.js"
  std::span<const unsigned char> compresse;
  std::size_t taille = 0;
};

class ContenuEmbarque {
 public:
  // Analyse un paquet ; lève std::runtime_error s'il est mal formé. Le paquet doit survivre à l'objet.
  static ContenuEmbarque depuisPaquet(std::span<const unsigned char> paquet);
  // Le paquet lié dans l'exécutable.
  static ContenuEmbarque integre();

  ContenuEmbarque(ContenuEmbarque&&) = default;
  ContenuEmbarque& operator=(ContenuEmbarque&&) = default;

  const std::vector<EntreeContenu>& entrees() const { return entrees_; }
  // Octets d'origine du fichier, ou rien s'il n'existe pas. Chemin sans "/" initial.
  std::shared_ptr<const std::string> lire(std::string_view chemin) const;

 private:
  ContenuEmbarque() = default;
  struct Cache {
    std::mutex verrou;
    std::vector<std::shared_ptr<const std::string>> fichiers;
  };
  std::vector<EntreeContenu> entrees_;  // triées par chemin
  std::unique_ptr<Cache> cache_;
};

// Type MIME d'après l'extension (contenu servi par la fenêtre et par le serveur local).
std::string_view typeMime(std::string_view chemin);

}  // namespace nakori
