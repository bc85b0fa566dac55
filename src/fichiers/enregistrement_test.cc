/*
 * Tests enregistrerFichierLocal against a real temporary folder. It covers sanitized names, full
 * replacement, refused types and reserved names, bad base64, failing folder creation or
 * replacement, long names and removal of stale temporaries. Each test gets its own base folder,
 * removed before and after it, so no test sees another's files. Every refusal case also checks
 * that nothing was created under the base.
 */
#include "fichiers/enregistrement.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>

#include "systeme/environnement.h"

namespace nakori {
namespace {

namespace fs = std::filesystem;

class EnregistrementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder name joins the random seed and the test's name, so tests in one run never share a
    // folder. SetUp also removes leftovers from an earlier run that had the same seed.
    base_ = fs::temp_directory_path() / ("nakori-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                         "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(base_);
  }
  void TearDown() override { fs::remove_all(base_); }
  static std::string lire(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    // Reads the whole file in binary mode so bytes compare exactly. A missing file gives an empty
    // string.
    return {std::istreambuf_iterator<char>(f), {}};
  }
  static std::set<std::string> contenuDossier(const fs::path& d) {
    std::set<std::string> noms;
    // Collects file names only, as a set, so the comparison ignores directory order and still
    // counts hidden temporaries.
    for (const auto& e : fs::directory_iterator(d)) noms.insert(e.path().filename().string());
    return noms;
  }
  fs::path base_;
};

TEST_F(EnregistrementTest, EcritSousLesNomsAssainisEtRemplaceLeFichier) {
  // "JVBERi0x" decodes to the six bytes "%PDF-1". Each accented "é", two bytes in UTF-8, becomes a
  // single "_" here, so "Relevé été" is written as "Relev_ _t_".
  auto r = enregistrerFichierLocal(base_, "NAKORI Velorane", "Relevé été 2026.pdf", "JVBERi0x");
  ASSERT_TRUE(r.ok()) << r.erreur();
  const fs::path attendu = base_ / "NAKORI Velorane" / "Relev_ _t_ 2026.pdf";
  EXPECT_EQ(r.valeur().as_string(), attendu.string());
  EXPECT_EQ(lire(attendu), "%PDF-1");

  // "eA" decodes to the one byte "x". This shorter second write must leave no tail of the six-byte
  // first content.
  r = enregistrerFichierLocal(base_, "NAKORI Velorane", "Relevé été 2026.pdf", "eA");
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(lire(attendu), "x");  // remplacé en entier, pas de reste de l'ancien contenu
}

TEST_F(EnregistrementTest, NomsDangereuxRestentDansLeDossier) {
  // Padded base64 is accepted too. Both the "../.." folder and the "../../evil.pdf" file are
  // sanitized into names that stay directly under base_.
  auto r = enregistrerFichierLocal(base_, "../..", "../../evil.pdf", "eA==");
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(fs::path(std::string(r.valeur().as_string())), base_ / "_" / "document-nakori.pdf");  // "../.." → ".._.." → "_"
}

TEST_F(EnregistrementTest, Base64InvalideNeCreeRien) {
  // "-" and "_" belong only to the URL-safe alphabet, so decoding fails. The existence check
  // proves decoding happens before any folder is created.
  auto r = enregistrerFichierLocal(base_, "NAKORI Velorane", "a.csv", "ab-_");
  EXPECT_FALSE(r.ok());
  EXPECT_EQ(r.erreur(), "Caractère base64 invalide");
  EXPECT_FALSE(fs::exists(base_));
}

TEST_F(EnregistrementTest, DossierImpossibleDonneLaRaisonDuSysteme) {
  fs::create_directories(base_);
  // A regular file used as the base makes create_directories fail. Only the prefix of the message
  // is checked, because the system's reason text varies.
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
  // A case with `ecrit` must succeed and write "x" under that name; any other case must fail,
  // naming `refus` as the extension. A trailing dot, space or no-break space, or a second
  // extension after ":", leaves a last-dot extension that is not exactly pdf, csv or json.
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
    // The base is cleared before each case so the "nothing created" check cannot be fooled by an
    // earlier case's folder.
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
  // A non-empty directory holding the target's name cannot be replaced by a file, so the final
  // step fails.
  fs::create_directories(dossier / "a.pdf" / "dedans");
  const auto r = enregistrerFichierLocal(base_, "NAKORI Velorane", "a.pdf", "eA");
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.erreur().rfind("Écriture fichier impossible : ", 0), 0u) << r.erreur();
  // The message must carry a system reason after the prefix, not only the prefix.
  EXPECT_GT(r.erreur().size(), std::string("Écriture fichier impossible : ").size());
  EXPECT_TRUE(fs::is_directory(dossier / "a.pdf" / "dedans"));
  EXPECT_EQ(contenuDossier(dossier), std::set<std::string>{"a.pdf"});
}

// Un nom assaini de 242 à 255 octets s'écrit : le temporaire a un nom court, dans le même dossier.
TEST_F(EnregistrementTest, NomsLongsJusquADeuxCentCinquanteCinqOctets) {
  for (const std::size_t longueur : {242u, 250u, 255u}) {
    // Lengths include ".pdf", so 242 is 238 "n" plus 4. At 255 bytes, a temporary named after the
    // target plus any suffix would exceed the common 255-byte name limit.
    const auto nom = std::string(longueur - 4, 'n') + ".pdf";
    const auto r = enregistrerFichierLocal(base_, "NAKORI Velorane", nom, "eA");
    ASSERT_TRUE(r.ok()) << longueur << " : " << r.erreur();
    EXPECT_EQ(lire(base_ / "NAKORI Velorane" / nom), "x");
  }
  // Three distinct names were each written once, so any fourth entry would be a leftover
  // temporary.
  EXPECT_EQ(contenuDossier(base_ / "NAKORI Velorane").size(), 3u);  // aucun temporaire
}

TEST_F(EnregistrementTest, NomsReservesParWindowsRefusesPartout) {
  struct Cas {
    const char* dossier;
    const char* nom;
    const char* refus;  // rien : écrit
  };
  // Only the part before the first dot, with trailing spaces removed, is compared. So
  // "Aux.tar.json" and "prn .pdf" are refused, while COM0, COM10, "console" and "nul-export" are
  // written. The folder name is checked the same way.
  const Cas cas[] = {
      {"NAKORI Velorane", "CON.pdf", "Nom de fichier réservé par Windows : CON.pdf. Choisissez un autre nom."},
      {"NAKORI Velorane", "nul.csv", "Nom de fichier réservé par Windows : nul.csv. Choisissez un autre nom."},
      {"NAKORI Velorane", "Aux.tar.json", "Nom de fichier réservé par Windows : Aux.tar.json. Choisissez un autre nom."},
      {"NAKORI Velorane", "prn .pdf", "Nom de fichier réservé par Windows : prn .pdf. Choisissez un autre nom."},
      {"NAKORI Velorane", "com1.pdf", "Nom de fichier réservé par Windows : com1.pdf. Choisissez un autre nom."},
      {"NAKORI Velorane", "LPT9.csv", "Nom de fichier réservé par Windows : LPT9.csv. Choisissez un autre nom."},
      {"con", "export.csv", "Nom de dossier réservé par Windows : con. Choisissez un autre nom."},
      {"NAKORI Velorane", "COM0.pdf", nullptr},
      {"NAKORI Velorane", "COM10.pdf", nullptr},
      {"NAKORI Velorane", "console.pdf", nullptr},
      {"NAKORI Velorane", "icon.pdf", nullptr},
      {"NAKORI Velorane", "nul-export.csv", nullptr},
  };
  for (const auto& c : cas) {
    fs::remove_all(base_);
    const auto r = enregistrerFichierLocal(base_, c.dossier, c.nom, "eA");
    if (c.refus) {
      EXPECT_FALSE(r.ok()) << c.nom;
      // erreur() is read only on failure.
      if (!r.ok()) EXPECT_EQ(r.erreur(), c.refus);
      EXPECT_FALSE(fs::exists(base_)) << c.nom;
    } else {
      EXPECT_TRUE(r.ok()) << c.nom << " : " << (r.ok() ? "" : r.erreur());
    }
  }
}

// Temporaires laissés par un enregistrement tué : ôtés au suivant dans ce dossier quand ils sont
// vieux de plus de quelques minutes ; ceux de ce processus et les autres fichiers restent.
TEST_F(EnregistrementTest, VieuxTemporairesOtesAuSuivantDansLeDossier) {
  const auto dossier = base_ / "NAKORI Velorane";
  fs::create_directories(dossier);
  const auto moi = std::to_string(numeroProcessus());
  // Both names follow the two temporary patterns for process 1. Because they are ten minutes old,
  // they are removed even though process 1 is alive.
  const std::set<std::string> vieux = {".nkv1-3.tmp", ".rapport.pdf.1.7.tmp"};
  // These are kept: this process's own temporaries, a name with no number, a name without the
  // leading dot, a ".nkv" name with an empty number, and an ordinary file.
  const std::set<std::string> gardes = {".nkv" + moi + "-99.tmp", ".rapport.pdf." + moi + ".1.tmp", ".cache.tmp",
                                        "notes.1.2.tmp", ".nkv-1.tmp", "rapport.pdf"};
  for (const auto* liste : {&vieux, &gardes})
    for (const auto& nom : *liste) {
      std::ofstream(dossier / nom) << "{";
      // Every file is backdated ten minutes, so only the name pattern and the owning process
      // decide what gets removed.
      fs::last_write_time(dossier / nom, fs::file_time_type::clock::now() - std::chrono::minutes(10));
    }
  ASSERT_TRUE(enregistrerFichierLocal(base_, "NAKORI Velorane", "export.csv", "eA").ok());
  auto attendu = gardes;
  attendu.insert("export.csv");
  EXPECT_EQ(contenuDossier(dossier), attendu);
}

}  // namespace
}  // namespace nakori
