#include "systeme/ecriture_durable.h"

#include <atomic>
#include <string>

#include "systeme/environnement.h"

namespace nakori {
namespace {

namespace fs = std::filesystem;

// Comparé et composé en chemins natifs : aucun passage par la page de code locale sous Windows.
fs::path prefixeTemporaire(const fs::path& chemin) {
  fs::path p(".");
  p += chemin.filename();
  p += ".";
  return p;
}

bool commencePar(const fs::path::string_type& texte, const fs::path::string_type& debut) {
  return texte.compare(0, debut.size(), debut) == 0;
}

}  // namespace

fs::path cheminTemporaire(const fs::path& chemin) {
  static std::atomic<unsigned> compteur{0};
  auto nom = prefixeTemporaire(chemin);
  nom += std::to_string(numeroProcessus()) + "." + std::to_string(++compteur) + ".tmp";
  return chemin.parent_path() / nom;
}

void oublierTemporaires(const fs::path& chemin) {
  const auto prefixe = prefixeTemporaire(chemin).native();
  auto notre = prefixeTemporaire(chemin);
  notre += std::to_string(numeroProcessus()) + ".";
  const auto suffixe = fs::path(".tmp").native();
  std::error_code ec;
  for (fs::directory_iterator it(chemin.parent_path(), ec), fin; !ec && it != fin; it.increment(ec)) {
    const auto nom = it->path().filename().native();
    const bool finit = nom.size() >= suffixe.size() && nom.compare(nom.size() - suffixe.size(), suffixe.size(), suffixe) == 0;
    // Ceux de ce processus peuvent être en cours d'écriture.
    if (commencePar(nom, prefixe) && finit && !commencePar(nom, notre.native())) {
      std::error_code e;
      fs::remove(it->path(), e);
    }
  }
}

bool ecrireFichierAtomique(const fs::path& chemin, std::string_view contenu) {
  return remplacerFichier(chemin, contenu, AccesFichier::proprietaire).empty();
}

}  // namespace nakori
