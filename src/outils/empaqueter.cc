// Outil de construction : compresse chaque fichier d'un dossier (zstd) dans un paquet unique.
// Usage : empaqueter <dossier> <paquet>
#include <zstd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "contenu/format_paquet.h"

namespace fs = std::filesystem;

namespace {

void ecrireEntier(std::string& s, std::uint64_t v, int octets) {
  for (int i = 0; i < octets; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

std::string lireFichier(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage : empaqueter <dossier> <paquet>\n";
    return 2;
  }
  const fs::path dossier = argv[1];
  if (!fs::is_directory(dossier)) {
    std::cerr << "Dossier introuvable : " << dossier << " (construisez d'abord l'interface : npm run build)\n";
    return 1;
  }
  struct Fichier { std::string chemin, compresse; std::uint64_t taille; };
  std::vector<Fichier> fichiers;
  for (const auto& e : fs::recursive_directory_iterator(dossier)) {
    if (!e.is_regular_file()) continue;
    const auto brut = lireFichier(e.path());
    std::string z(ZSTD_compressBound(brut.size()), '\0');
    const auto n = ZSTD_compress(z.data(), z.size(), brut.data(), brut.size(), 19);
    if (ZSTD_isError(n)) {
      std::cerr << "Compression impossible : " << e.path() << "\n";
      return 1;
    }
    z.resize(n);
    fichiers.push_back({fs::relative(e.path(), dossier).generic_string(), std::move(z), brut.size()});
  }
  std::sort(fichiers.begin(), fichiers.end(), [](auto& a, auto& b) { return a.chemin < b.chemin; });

  std::string tete(nakori::paquet::kMagique);
  ecrireEntier(tete, fichiers.size(), 4);
  std::size_t tailleTete = tete.size();
  for (const auto& f : fichiers) tailleTete += 2 + f.chemin.size() + 24;
  std::uint64_t position = tailleTete;
  for (const auto& f : fichiers) {
    ecrireEntier(tete, f.chemin.size(), 2);
    tete += f.chemin;
    ecrireEntier(tete, position, 8);
    ecrireEntier(tete, f.compresse.size(), 8);
    ecrireEntier(tete, f.taille, 8);
    position += f.compresse.size();
  }
  std::ofstream sortie(argv[2], std::ios::binary | std::ios::trunc);
  sortie << tete;
  for (const auto& f : fichiers) sortie << f.compresse;
  if (!sortie) {
    std::cerr << "Écriture impossible : " << argv[2] << "\n";
    return 1;
  }
  return 0;
}
