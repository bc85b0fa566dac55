/*
 * Builds a package in two parts: a header holding the magic, the entry count and one record per
 * file, followed by the compressed data. Each record stores an absolute position, so the full
 * header size is computed first from the paths alone, and data offsets start right after it.
 */
#include "contenu/ecriture_paquet.h"

#include <cstdint>
#include <stdexcept>

#include "contenu/compression.h"
#include "contenu/format_paquet.h"

namespace nakori {
namespace {

void ecrireEntier(std::string& s, std::uint64_t v, int octets) {
  for (int i = 0; i < octets; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

}  // namespace

std::string ecrirePaquet(const std::map<std::string, std::string>& fichiers, int niveau) {
  std::string tete(compression::kMagique), donnees;
  ecrireEntier(tete, fichiers.size(), 4);
  std::size_t tailleTete = tete.size();
  // Each record is a 2-byte path length, the path, then three 8-byte integers, for example "a.js"
  // takes 2 + 4 + 24 = 30 bytes on top of the 8 bytes of magic and count.
  for (const auto& [chemin, _] : fichiers) tailleTete += 2 + chemin.size() + 24;
  for (const auto& [chemin, brut] : fichiers) {
    std::string z;
    try {
      z = compression::compresser(brut, niveau);
    } catch (const std::exception& e) {
      throw std::runtime_error("compression impossible : " + chemin + " (" + e.what() + ")");
    }
    ecrireEntier(tete, chemin.size(), 2);
    tete += chemin;
    ecrireEntier(tete, tailleTete + donnees.size(), 8);
    ecrireEntier(tete, z.size(), 8);
    ecrireEntier(tete, brut.size(), 8);
    donnees += z;
  }
  return tete + donnees;
}

}  // namespace nakori
