#include "fichiers/enregistrement.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace nakori {
namespace {

namespace fs = std::filesystem;

class EnregistrementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    base_ = fs::temp_directory_path() / ("nakori-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                         "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(base_);
  }
  void TearDown() override { fs::remove_all(base_); }
  static std::string lire(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
  }
  fs::path base_;
};

TEST_F(EnregistrementTest, EcritSousLesNomsAssainisEtRemplaceLeFichier) {
  auto r = enregistrerFichierLocal(base_, "NAKORI Velorane", "Relevé été 2026.pdf", "JVBERi0x");
  ASSERT_TRUE(r.ok()) << r.erreur();
  const fs::path attendu = base_ / "NAKORI Velorane" / "Relev_ _t_ 2026.pdf";
  EXPECT_EQ(r.valeur().as_string(), attendu.string());
  EXPECT_EQ(lire(attendu), "%PDF-1");

  r = enregistrerFichierLocal(base_, "NAKORI Velorane", "Relevé été 2026.pdf", "eA");
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(lire(attendu), "x");  // remplacé en entier, pas de reste de l'ancien contenu
}

TEST_F(EnregistrementTest, NomsDangereuxRestentDansLeDossier) {
  auto r = enregistrerFichierLocal(base_, "../..", "../../evil.pdf", "eA==");
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(fs::path(std::string(r.valeur().as_string())), base_ / "_" / "document-nakori.pdf");  // "../.." → ".._.." → "_"
}

TEST_F(EnregistrementTest, Base64InvalideNeCreeRien) {
  auto r = enregistrerFichierLocal(base_, "NAKORI Velorane", "a.csv", "ab-_");
  EXPECT_FALSE(r.ok());
  EXPECT_EQ(r.erreur(), "Caractère base64 invalide");
  EXPECT_FALSE(fs::exists(base_));
}

TEST_F(EnregistrementTest, DossierImpossibleDonneLaRaisonDuSysteme) {
  fs::create_directories(base_);
  std::ofstream(base_ / "bloque") << "fichier à la place du dossier";
  auto r = enregistrerFichierLocal(base_ / "bloque", "NAKORI Velorane", "a.csv", "eA");
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.erreur().rfind("Création dossier impossible : ", 0), 0u) << r.erreur();
}

}  // namespace
}  // namespace nakori
