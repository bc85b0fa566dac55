#include "fichiers/enregistrement.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>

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
  static std::set<std::string> contenuDossier(const fs::path& d) {
    std::set<std::string> noms;
    for (const auto& e : fs::directory_iterator(d)) noms.insert(e.path().filename().string());
    return noms;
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

// Seuls les types que le produit écrit : jugés sur le nom donné et sur le nom assaini qui sera écrit.
TEST_F(EnregistrementTest, SeulsLesTypesDuProduitSontEcrits) {
  struct Cas {
    const char* nom;
    const char* ecrit;  // nom du fichier écrit, ou rien si refusé
    const char* refus;
  };
  const Cas cas[] = {
      {"export.csv", "export.csv", nullptr},
      {"Relevé.PDF", "Relev_.PDF", nullptr},
      {"NAKORI-sauvegarde-1.nakori.json", "NAKORI-sauvegarde-1.nakori.json", nullptr},
      {"sync-NAKORI-1.Json", "sync-NAKORI-1.Json", nullptr},
      {"x.exe\u202efdp.pdf", "x.exe_fdp.pdf", nullptr},  // le renversement de sens devient « _ »
      {"x.sh", nullptr, "sh"},
      {"x.desktop", nullptr, "desktop"},
      {"x.bat", nullptr, "bat"},
      {"x.EXE", nullptr, "EXE"},
      {"lisezmoi", nullptr, "(aucune)"},
      {"x.pdf.desktop", nullptr, "desktop"},
      {"x.pdf.", nullptr, "(aucune)"},  // Windows ôte points et espaces de la fin
      {"x.pdf ", nullptr, "pdf "},
      {"x.pdf\u00a0", nullptr, "pdf\u00a0"},
      {"x.pdf:flux.exe", nullptr, "exe"},  // flux NTFS
      {"../../evil.sh", nullptr, "sh"},  // assaini, il deviendrait « document-nakori.pdf »
      {".pdf", nullptr, "(aucune)"},     // assaini : « pdf », sans extension
      {"x.pdf. .", nullptr, "(aucune)"},
  };
  for (const auto& c : cas) {
    fs::remove_all(base_);
    const auto r = enregistrerFichierLocal(base_, "NAKORI Velorane", c.nom, "eA");
    if (c.ecrit) {
      ASSERT_TRUE(r.ok()) << c.nom << " : " << r.erreur();
      EXPECT_EQ(fs::path(std::string(r.valeur().as_string())), base_ / "NAKORI Velorane" / c.ecrit) << c.nom;
      EXPECT_EQ(lire(base_ / "NAKORI Velorane" / c.ecrit), "x") << c.nom;
    } else {
      EXPECT_FALSE(r.ok()) << c.nom;
      EXPECT_EQ(r.erreur(), std::string("Type de fichier non autorisé : ") + c.refus) << c.nom;
      EXPECT_FALSE(fs::exists(base_)) << c.nom;  // rien n'est créé
    }
  }
}

// La cible ne peut pas être remplacée (un dossier occupe son nom) : raison du système, rien abîmé,
// aucun temporaire laissé.
TEST_F(EnregistrementTest, RemplacementImpossibleLaisseLaCibleEtAucunTemporaire) {
  const auto dossier = base_ / "NAKORI Velorane";
  fs::create_directories(dossier / "a.pdf" / "dedans");
  const auto r = enregistrerFichierLocal(base_, "NAKORI Velorane", "a.pdf", "eA");
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.erreur().rfind("Écriture fichier impossible : ", 0), 0u) << r.erreur();
  EXPECT_GT(r.erreur().size(), std::string("Écriture fichier impossible : ").size());
  EXPECT_TRUE(fs::is_directory(dossier / "a.pdf" / "dedans"));
  EXPECT_EQ(contenuDossier(dossier), std::set<std::string>{"a.pdf"});
}

}  // namespace
}  // namespace nakori
