/*
 * Round-trips files through ecrirePaquet and depuisPaquet with this build's compression method,
 * checks that truncated or foreign packages are refused, and checks MIME types by extension.
 */
#include "contenu/contenu_embarque.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "contenu/compression.h"
#include "contenu/ecriture_paquet.h"

namespace nakori {
namespace {

std::span<const unsigned char> octets(const std::string& s) {
  return {reinterpret_cast<const unsigned char*>(s.data()), s.size()};
}

TEST(ContenuEmbarque, RelitChaqueFichierDuPaquet) {
  // A 300000-byte file of varied bytes, an empty file and a non-ASCII path cover large,
  // zero-length and UTF-8 entries.
  std::string gros(300000, '\0');
  for (std::size_t i = 0; i < gros.size(); ++i) gros[i] = static_cast<char>((i * 2654435761u) >> 13);
  const std::map<std::string, std::string> fichiers{
      {"index.html", "<!doctype html>"}, {"assets/app.js", gros}, {"vide.txt", ""}, {"icones/é.svg", "<svg/>"}};
  const auto paquet = ecrirePaquet(fichiers, 3);
  const auto contenu = ContenuEmbarque::depuisPaquet(octets(paquet));

  ASSERT_EQ(contenu.entrees().size(), fichiers.size());
  for (const auto& [chemin, brut] : fichiers) {
    const auto lu = contenu.lire(chemin);
    ASSERT_TRUE(lu) << chemin;
    EXPECT_EQ(*lu, brut) << chemin;
    // A second read must return the same cached string, not a fresh decompression.
    EXPECT_EQ(contenu.lire(chemin).get(), lu.get()) << "décompressé une seule fois";
  }
  EXPECT_EQ(contenu.lire("absent.html"), nullptr);
  EXPECT_EQ(contenu.lire("/index.html"), nullptr);  // chemins relatifs seulement
}

TEST(ContenuEmbarque, PaquetMalFormeRefuse) {
  const auto paquet = ecrirePaquet({{"index.html", "<p>bonjour</p>"}}, 3);
  // Cuts at 0 and 3 fail inside the magic, 10 ends just after the first path length so reading the
  // path fails, and size minus one fails the data range check.
  for (std::size_t coupe : {std::size_t{0}, std::size_t{3}, std::size_t{10}, paquet.size() - 1}) {
    EXPECT_THROW(ContenuEmbarque::depuisPaquet(octets(paquet.substr(0, coupe))), std::runtime_error) << coupe;
  }
  // An unrecognised magic is refused before the rest of the header is read.
  EXPECT_THROW(ContenuEmbarque::depuisPaquet(octets("XXXX" + paquet.substr(4))), std::runtime_error);
  // Le paquet d'une autre méthode (zstd face à brut) n'est jamais lu comme le sien.
  const std::string autre = compression::kMagique == "NKC1" ? "NKB1" : "NKC1";
  EXPECT_THROW(ContenuEmbarque::depuisPaquet(octets(autre + paquet.substr(4))), std::runtime_error);
}

TEST(ContenuEmbarque, TypeMimeParExtension) {
  EXPECT_EQ(typeMime("index.html"), "text/html; charset=utf-8");
  EXPECT_EQ(typeMime("assets/x.js"), "text/javascript; charset=utf-8");
  EXPECT_EQ(typeMime("icones/a.svg"), "image/svg+xml");
  EXPECT_EQ(typeMime("sans-extension"), "application/octet-stream");
}

}  // namespace
}  // namespace nakori
