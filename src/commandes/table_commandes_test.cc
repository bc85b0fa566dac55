/*
 * Exercises the command table through the same executer entry point other callers use, with the
 * Wi-Fi and file commands registered into one table. Each test gets a fresh fixture: a per-process
 * home folder under the temporary directory, a default Wi-Fi state, and a fake opener. The opener
 * records every target it receives and returns the current erreurOuverture_ text. The tests cover
 * failure messages, duplicate registration, which links reach the opener, where saved files land,
 * and the default Wi-Fi status.
 */
#include "commandes/table_commandes.h"

#include <gtest/gtest.h>

#include <boost/json/parse.hpp>

#include <filesystem>
#include <vector>

#include "commandes/commandes_fichiers.h"
#include "commandes/commandes_wifi.h"
#include "lan/etat_serveur_wifi.h"
#include "systeme/chemins.h"

namespace nakori {
namespace {

namespace json = boost::json;

class TableCommandesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process number in the folder name keeps test processes running at the same time from
    // sharing or deleting each other's home; remove_all clears anything left by an earlier run.
    home_ = std::filesystem::temp_directory_path() / ("nakori-home-" + std::to_string(numeroProcessus()));
    std::filesystem::remove_all(home_);
    enregistrerCommandesWifi(table_, etatWifi_);
    // USERPROFILE is the only variable supplied, so the base folder resolves to home_/Documents,
    // which is where the save tests look for written files.
    enregistrerCommandesFichiers(table_, {{"USERPROFILE", texteUtf8(home_)}}, [this](const std::string& cible) {
      ouverts_.push_back(cible);
      return erreurOuverture_;
    });
  }
  void TearDown() override { std::filesystem::remove_all(home_); }

  // Parses the JSON text and passes its object; as_object throws on a non-object, so every caller
  // passes an object literal.
  Resultat executer(const char* nom, const char* args) { return table_.executer(nom, json::parse(args).as_object()); }

  lan::EtatServeurWifi etatWifi_;
  TableCommandes table_;
  std::filesystem::path home_;
  std::vector<std::string> ouverts_;
  std::string erreurOuverture_;
};

// Each case pairs a command with bad arguments and the exact message expected; argument errors are
// prefixed with the command name, the unknown-command error is not.
TEST_F(TableCommandesTest, RefusAvecUnMessageQuiNommeLaCauseOuLArgument) {
  struct Cas { const char* nom; const char* args; const char* erreur; };
  const Cas cas[] = {
      {"formater_disque", "{}", "Commande inconnue : formater_disque"},
      {"ouvrir_url_externe", "{}", "ouvrir_url_externe : Argument manquant : url"},
      {"ouvrir_url_externe", R"({"url": 3})", "ouvrir_url_externe : Argument invalide : url doit être un texte"},
      {"enregistrer_fichier_local", R"({"dossierApp":"a","nomFichier":"b","contenuBase64":"eA"})",
       "enregistrer_fichier_local : Argument manquant : ouvrirApres"},
      {"enregistrer_fichier_local", R"({"dossierApp":"a","nomFichier":"b","contenuBase64":"eA","ouvrirApres":"oui"})",
       "enregistrer_fichier_local : Argument invalide : ouvrirApres doit être un booléen"},
      {"acquitter_mutations_wifi", "{}", "acquitter_mutations_wifi : Argument manquant : opUuids"},
      {"acquitter_mutations_wifi", R"({"opUuids":"op-1"})",
       "acquitter_mutations_wifi : Argument invalide : opUuids doit être un tableau de textes"},
      {"acquitter_mutations_wifi", R"({"opUuids":["op-1",2]})",
       "acquitter_mutations_wifi : Argument invalide : opUuids doit être un tableau de textes"},
  };
  for (const auto& c : cas) {
    const auto r = executer(c.nom, c.args);
    EXPECT_FALSE(r.ok()) << c.nom;
    EXPECT_EQ(r.erreur(), c.erreur);
  }
}

// etat_serveur_wifi was already registered in SetUp, so registering it again must throw.
TEST_F(TableCommandesTest, NomEnDoubleEstUneErreurDeDemarrage) {
  EXPECT_THROW(table_.enregistrer("etat_serveur_wifi", [](const Arguments&) { return Resultat::succes(); }),
               std::logic_error);
}

// Only the exact lowercase https prefixes pass; plain http, look-alike hosts, an uppercase host,
// the file scheme, a host with no path, and raw control characters (including the two-byte U+0085)
// are refused. ouverts_ is cleared for each case to prove a refused link never reaches the opener.
TEST_F(TableCommandesTest, LiensPermisSeulementParLesDeuxPrefixesExacts) {
  struct Cas { const char* url; bool permis; };
  const Cas cas[] = {
      {"https://wa.me/22507000000?text=Bonjour", true},
      {"https://nakori.example/aide", true},
      {"http://wa.me/22507000000", false},      // web non chiffré
      {"https://wa.me.evil.example/x", false},
      {"https://WA.ME/225", false},
      {"file:///etc/passwd", false},
      {"https://wa.me", false},
      {"https://wa.me/\n--x", false},  // caractères de contrôle : jamais passés à l'ouvreur
      {"https://wa.me/1\r\nx", false},
      {"https://wa.me/1\tx", false},
      {"https://wa.me/1\x7f", false},
      {"https://wa.me/1\xc2\x85x", false},  // U+0085, saut de ligne Unicode
      {"https://wa.me/1?text=%0A%C3%A9t%C3%A9", true},  // encodés, ils restent permis
  };
  for (const auto& c : cas) {
    ouverts_.clear();
    const auto r = table_.executer("ouvrir_url_externe", json::object{{"url", c.url}});
    EXPECT_EQ(r.ok(), c.permis) << c.url;
    EXPECT_EQ(ouverts_.size(), c.permis ? 1u : 0u) << c.url;
  }
  // With the opener reporting an error, the command fails and the opener's text is appended after
  // a fixed prefix.
  erreurOuverture_ = "No such file or directory";
  const auto r = executer("ouvrir_url_externe", R"({"url":"https://wa.me/1"})");
  EXPECT_EQ(r.erreur(), "Ouverture externe impossible : No such file or directory");
}

// A save without opening returns the UTF-8 path of the file under home_/Documents/<dossierApp> and
// never calls the opener. A second save with ouvrirApres true still succeeds when the opener
// fails, and passes exactly that path to it.
TEST_F(TableCommandesTest, EnregistreDansDocumentsEtOuvreSeulementSiDemande) {
  auto r = executer("enregistrer_fichier_local",
                    R"({"dossierApp":"NAKORI Velorane","nomFichier":"export.csv","contenuBase64":"YSxi","ouvrirApres":false})");
  ASSERT_TRUE(r.ok()) << r.erreur();
  const auto chemin = home_ / "Documents" / "NAKORI Velorane" / "export.csv";
  EXPECT_EQ(r.valeur().as_string(), texteUtf8(chemin));
  EXPECT_TRUE(std::filesystem::exists(chemin));
  EXPECT_TRUE(ouverts_.empty());

  erreurOuverture_ = "échec";  // l'échec de l'ouverture n'annule pas l'enregistrement
  r = executer("enregistrer_fichier_local",
               R"({"dossierApp":"NAKORI Velorane","nomFichier":"export.csv","contenuBase64":"YSxi","ouvrirApres":true})");
  EXPECT_TRUE(r.ok());
  EXPECT_EQ(ouverts_, std::vector<std::string>{texteUtf8(chemin)});
}

// The last extension decides: despite the .pdf inside the name, it is refused before anything is
// written, so not even Documents is created and the opener is not called.
TEST_F(TableCommandesTest, LanceurNiEcritNiOuvert) {
  const auto r = executer("enregistrer_fichier_local",
                          R"({"dossierApp":"NAKORI Velorane","nomFichier":"lire.pdf.desktop","contenuBase64":"YSxi","ouvrirApres":true})");
  EXPECT_EQ(r.erreur(), "Type de fichier non autorisé : desktop");
  EXPECT_TRUE(ouverts_.empty());
  EXPECT_FALSE(std::filesystem::exists(home_ / "Documents"));
}

TEST_F(TableCommandesTest, EtatWifiParDefautAvantToutDemarrage) {
  const auto r = executer("etat_serveur_wifi", "{}");
  ASSERT_TRUE(r.ok());
  const auto statut = json::parse(r.valeur().as_string());
  // Both sides are parsed before comparing, so key order in the status text does not matter.
  EXPECT_EQ(statut, json::parse(R"({"actif":false,"ip":"127.0.0.1","port":47820,"url_base":"","sessions":[],"revision":0,"codes_refuses_minute":0})"));
}

}  // namespace
}  // namespace nakori
