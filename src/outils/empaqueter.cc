// Outil de construction : compresse chaque fichier d'un dossier dans un paquet unique, par la méthode
// liée (zstd, ou octets tels quels pour la construction Windows).
// Usage : empaqueter <dossier> <paquet>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <string>

#include "contenu/ecriture_paquet.h"

namespace fs = std::filesystem;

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
  std::map<std::string, std::string> fichiers;
  for (const auto& e : fs::recursive_directory_iterator(dossier)) {
    if (!e.is_regular_file()) continue;
    std::ifstream f(e.path(), std::ios::binary);
    fichiers[fs::relative(e.path(), dossier).generic_string()] = std::string(std::istreambuf_iterator<char>(f), {});
  }
  try {
    std::ofstream sortie(argv[2], std::ios::binary | std::ios::trunc);
    sortie << nakori::ecrirePaquet(fichiers, 19);
    if (!sortie) throw std::runtime_error(std::string("écriture impossible : ") + argv[2]);
  } catch (const std::exception& e) {
    std::cerr << "Empaquetage impossible : " << e.what() << '\n';
    return 1;
  }
  return 0;
}
