#include "lan/ecriture_durable.h"

#include <atomic>
#include <string>

#include "systeme/environnement.h"

namespace nakori::lan {
namespace {

namespace fs = std::filesystem;

std::string prefixeTemporaire(const fs::path& chemin) { return "." + chemin.filename().string() + "."; }

}  // namespace

fs::path cheminTemporaire(const fs::path& chemin) {
  static std::atomic<unsigned> compteur{0};
  return chemin.parent_path() / (prefixeTemporaire(chemin) + std::to_string(numeroProcessus()) + "." +
                                 std::to_string(++compteur) + ".tmp");
}

void oublierTemporaires(const fs::path& chemin) {
  const auto prefixe = prefixeTemporaire(chemin);
  const auto notre = prefixe + std::to_string(numeroProcessus()) + ".";
  std::error_code ec;
  for (fs::directory_iterator it(chemin.parent_path(), ec), fin; !ec && it != fin; it.increment(ec)) {
    const auto nom = it->path().filename().string();
    // Ceux de ce processus peuvent être en cours d'écriture.
    if (nom.starts_with(prefixe) && nom.ends_with(".tmp") && !nom.starts_with(notre)) {
      std::error_code e;
      fs::remove(it->path(), e);
    }
  }
}

}  // namespace nakori::lan
