#include "systeme/ecriture_durable.h"

#include <atomic>
#include <chrono>
#include <optional>
#include <string>

#include "systeme/environnement.h"

namespace nakori {
namespace {

namespace fs = std::filesystem;
using Natif = fs::path::string_type;

constexpr auto kAgeTemporaireOublie = std::chrono::minutes(5);

// Comparé et lu en chemins natifs : aucun passage par la page de code locale sous Windows.
bool commencePar(const Natif& texte, std::string_view debut) {
  if (texte.size() < debut.size()) return false;
  for (std::size_t i = 0; i < debut.size(); ++i)
    if (texte[i] != static_cast<fs::path::value_type>(debut[i])) return false;
  return true;
}

bool finitPar(const Natif& texte, std::string_view fin) {
  if (texte.size() < fin.size()) return false;
  const auto d = texte.size() - fin.size();
  for (std::size_t i = 0; i < fin.size(); ++i)
    if (texte[d + i] != static_cast<fs::path::value_type>(fin[i])) return false;
  return true;
}

bool estChiffre(fs::path::value_type c) { return c >= '0' && c <= '9'; }

// Nombre écrit en chiffres de [debut, fin) ; rien s'il est vide, trop long ou mêlé d'autre chose.
std::optional<unsigned long> nombre(const Natif& t, std::size_t debut, std::size_t fin) {
  if (debut >= fin || fin - debut > 9) return std::nullopt;
  unsigned long n = 0;
  for (auto i = debut; i < fin; ++i) {
    if (!estChiffre(t[i])) return std::nullopt;
    n = n * 10 + static_cast<unsigned long>(t[i] - '0');
  }
  return n;
}

// Processus auteur d'un temporaire de ce module : « .nkv<processus>-<n>.tmp », ou l'ancienne forme
// « .<nom>.<processus>.<n>.tmp » ; rien pour tout autre nom.
std::optional<unsigned long> auteurTemporaire(const Natif& nom) {
  if (!finitPar(nom, ".tmp")) return std::nullopt;
  const auto fin = nom.size() - 4;
  if (commencePar(nom, ".nkv")) {
    const auto tiret = nom.find(static_cast<fs::path::value_type>('-'), 4);
    if (tiret == Natif::npos || tiret > fin || !nombre(nom, tiret + 1, fin)) return std::nullopt;
    return nombre(nom, 4, tiret);
  }
  if (!commencePar(nom, ".")) return std::nullopt;
  const auto point2 = nom.rfind(static_cast<fs::path::value_type>('.'), fin - 1);
  if (point2 == Natif::npos || point2 == 0 || !nombre(nom, point2 + 1, fin)) return std::nullopt;
  const auto point1 = nom.rfind(static_cast<fs::path::value_type>('.'), point2 - 1);
  if (point1 == Natif::npos || point1 < 2) return std::nullopt;  // un nom avant le processus
  return nombre(nom, point1 + 1, point2);
}

}  // namespace

// Nom court, quel que soit celui de la cible : un nom de 255 octets reste enregistrable.
fs::path cheminTemporaire(const fs::path& chemin) {
  static std::atomic<unsigned> compteur{0};
  return chemin.parent_path() /
         (".nkv" + std::to_string(numeroProcessus()) + "-" + std::to_string(++compteur) + ".tmp");
}

void nettoyerTemporaires(const fs::path& dossier) {
  const auto moi = numeroProcessus();
  const auto limite = fs::file_time_type::clock::now() - kAgeTemporaireOublie;
  std::error_code ec;
  for (fs::directory_iterator it(dossier.empty() ? fs::path(".") : dossier, ec), fin; !ec && it != fin;
       it.increment(ec)) {
    const auto auteur = auteurTemporaire(it->path().filename().native());
    // Ceux de ce processus peuvent être en cours d'écriture ; ceux d'un autre vivant aussi, un temps.
    if (!auteur || *auteur == moi) continue;
    std::error_code e;
    if (!it->is_regular_file(e) || e) continue;
    const auto modifie = it->last_write_time(e);
    if (!e && processusVivant(*auteur) && modifie > limite) continue;
    fs::remove(it->path(), e);
  }
}

bool ecrireFichierAtomique(const fs::path& chemin, std::string_view contenu) {
  return remplacerFichier(chemin, contenu, AccesFichier::proprietaire).empty();
}

}  // namespace nakori
