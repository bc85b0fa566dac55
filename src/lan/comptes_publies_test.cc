// Comptes publiés par le principal après un premier accès fait sur le serveur : chaque instantané
// s'applique, les empreintes du premier accès tiennent tant que le principal ne les a pas rangées.
#include "lan/comptes_publies.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "lan/essai_lan.h"
#include "lan/fichier_etat.h"

namespace nakori::lan {
namespace {

namespace json = boost::json;
using essai::corpsJson;
using essai::EtatDeTest;

// Premier accès de Nina (sel 5e5 → n5) ; rend son jeton.
std::string premierAcces(EtatDeTest& t) {
  const auto r = t.requete("POST", "/api/wifi/login",
                           json::serialize(json::object{{"identifiant", "nina"},
                                                        {"pin_hash_hex", "p5"},
                                                        {"mot_de_passe_hash_hex", "m5"},
                                                        {"nouveau_sel_hex", "n5"},
                                                        {"nouveau_pin_hash_hex", "np5"},
                                                        {"nouveau_mdp_hash_hex", "nm5"}}));
  EXPECT_EQ(r.code, 200) << r.corpsEntier();
  return r.code == 200 ? std::string(corpsJson(r).at("token").as_string()) : std::string();
}

// Instantané type où le compte de Nina reçoit ces champs (null : le compte est retiré).
std::string instantaneAvecNina(const json::value& champs) {
  auto inst = json::parse(essai::instantaneType()).as_object();
  auto& comptes = inst["comptes"].as_array();
  if (champs.is_null()) comptes.erase(comptes.begin() + 4);
  else
    for (const auto& [cle, valeur] : champs.as_object()) comptes[4].as_object()[cle] = valeur;
  return json::serialize(inst);
}

json::value tirerComptes(EtatDeTest& t) {
  std::lock_guard v(t.etat->verrou);
  return tirerMutations(*t.etat).at("comptes_maj");
}

json::value ninaSurLeServeur(EtatDeTest& t) {
  std::lock_guard v(t.etat->verrou);
  for (const auto& c : t.etat->comptes)
    if (c.at("id") == "c5") return c;
  return nullptr;
}

// Nouveau processus sur le même dossier : le principal publie son instantané de départ, puis le
// fichier d'état est relu.
void redemarrer(EtatDeTest& t, const std::string& instantane = essai::instantaneType()) {
  t.recreer();
  t.publier(instantane);
  std::lock_guard v(t.etat->verrou);
  rechargerFichierEtat(*t.etat);
}

std::string texteFichier(const EtatDeTest& t) {
  std::ifstream f(t.fichierEtat(), std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}

TEST(ComptesPublies, RevocationPublieeAvantLeTirageDUnPremierAcces) {
  EtatDeTest t;
  t.publier(essai::instantaneType());
  const auto jeton = premierAcces(t);
  // Le principal n'a pas encore tiré le premier accès ; il révoque le compte.
  t.publier(instantaneAvecNina(json::parse(R"({"actif":false})")));
  const auto r = t.requete("GET", "/api/wifi/snapshot", "", jeton);
  EXPECT_EQ(r.code, 401);
  EXPECT_EQ(corpsJson(r).at("erreur"), "Session révoquée par le Propriétaire.");
  // Le premier accès remonte encore, sans rendre le compte actif.
  const auto comptes = tirerComptes(t);
  ASSERT_TRUE(comptes.is_array());
  EXPECT_EQ(comptes.as_array()[4].at("actif"), false);
  EXPECT_EQ(comptes.as_array()[4].at("sel_hex"), "n5");
}

TEST(ComptesPublies, InstantaneApresUnPremierAccesChampParChamp) {
  struct Cas {
    const char* nom;
    const char* champs;   // champs de Nina dans l'instantané publié après le premier accès
    const char* attendu;  // compte de Nina sur le serveur ensuite (champs vérifiés), null : retiré
    bool encoreARanger;   // `comptes_maj` rendu au tirage suivant
  };
  const Cas cas[] = {
      {"instantané en retard : empreintes gardées, rôle pris", R"({"role":"lecteur","nom_complet":"Nina D."})",
       R"({"sel_hex":"n5","pin_hash_hex":"np5","mot_de_passe_hash_hex":"nm5","premier_acces":false,
           "role":"lecteur","nom_complet":"Nina D.","actif":true})",
       true},
      {"rangé par le principal",
       R"({"sel_hex":"n5","pin_hash_hex":"np5","mot_de_passe_hash_hex":"nm5","premier_acces":false,"role":"gestionnaire"})",
       R"({"sel_hex":"n5","pin_hash_hex":"np5","premier_acces":false,"role":"gestionnaire"})", false},
      {"remise à zéro par le propriétaire",
       R"({"sel_hex":"r5","pin_hash_hex":"rp5","mot_de_passe_hash_hex":"rm5","premier_acces":true})",
       R"({"sel_hex":"r5","pin_hash_hex":"rp5","mot_de_passe_hash_hex":"rm5","premier_acces":true})", false},
      {"ancien sel sans premier accès : l'instantané l'emporte", R"({"premier_acces":false})",
       R"({"sel_hex":"5e5","pin_hash_hex":"p5","premier_acces":false})", false},
      {"compte retiré", "null", "null", false},
  };
  for (const auto& c : cas) {
    EtatDeTest t;
    t.publier(essai::instantaneType());
    premierAcces(t);
    t.publier(instantaneAvecNina(json::parse(c.champs)));
    const auto nina = ninaSurLeServeur(t);
    const auto attendu = json::parse(c.attendu);
    if (attendu.is_null()) EXPECT_TRUE(nina.is_null()) << c.nom;
    else
      for (const auto& [cle, valeur] : attendu.as_object()) EXPECT_EQ(nina.at(cle), valeur) << c.nom << " : " << cle;
    EXPECT_EQ(tirerComptes(t).is_array(), c.encoreARanger) << c.nom;
    // Tiré, il reste à ranger tant qu'aucun instantané ne le porte (le principal a pu se recharger).
    EXPECT_EQ(tirerComptes(t).is_array(), c.encoreARanger) << c.nom;
  }
}

TEST(ComptesPublies, UnInstantanePlusAncienNeRendPasLesAnciennesEmpreintes) {
  EtatDeTest t;
  t.publier(essai::instantaneType());
  premierAcces(t);
  for (int i = 0; i < 2; ++i) t.publier(essai::instantaneType());
  EXPECT_EQ(t.connecter("nina", "np5", "nm5").size(), 64u);
  const auto ancien = t.requete("POST", "/api/wifi/login",
                                R"({"identifiant":"nina","pin_hash_hex":"p5","mot_de_passe_hash_hex":"m5"})");
  EXPECT_EQ(ancien.code, 401);
  // Le principal range le premier accès puis publie : plus rien à lui rendre.
  t.publier(instantaneAvecNina(
      json::parse(R"({"sel_hex":"n5","pin_hash_hex":"np5","mot_de_passe_hash_hex":"nm5","premier_acces":false})")));
  EXPECT_TRUE(tirerComptes(t).is_null());
  // Puis le propriétaire révoque le compte : les sessions tombent aussitôt.
  const auto jeton = t.connecter("nina", "np5", "nm5");
  t.publier(instantaneAvecNina(json::parse(
      R"({"sel_hex":"n5","pin_hash_hex":"np5","mot_de_passe_hash_hex":"nm5","premier_acces":false,"actif":false})")));
  EXPECT_EQ(t.requete("GET", "/api/wifi/snapshot", "", jeton).code, 401);
}

TEST(ComptesPublies, PremierAccesPasEncoreRangeTientAuRedemarrage) {
  EtatDeTest t;
  t.publier(essai::instantaneType());
  const auto jeton = premierAcces(t);
  // L'hôte s'arrête avant tout tirage ; relancé, il reçoit l'instantané d'avant le premier accès.
  redemarrer(t);
  EXPECT_EQ(t.requete("GET", "/api/wifi/snapshot", "", jeton).code, 200);
  EXPECT_EQ(corpsJson(t.requete("GET", "/api/wifi/salt?identifiant=nina")),
            json::parse(R"({"ok":true,"sel_hex":"n5","a_mot_de_passe":true,"premier_acces":false})"));
  EXPECT_EQ(t.connecter("nina", "np5", "nm5").size(), 64u);
  EXPECT_EQ(t.requete("POST", "/api/wifi/login", R"({"identifiant":"nina","pin_hash_hex":"p5","mot_de_passe_hash_hex":"m5"})")
                .code,
            401);
  // Un second redémarrage n'y change rien ; le principal le reçoit encore.
  redemarrer(t);
  const auto comptes = tirerComptes(t);
  ASSERT_TRUE(comptes.is_array());
  EXPECT_EQ(comptes.as_array()[4].at("pin_hash_hex"), "np5");

  // Rangé par le principal : oublié, en mémoire puis dans le fichier à sa prochaine écriture.
  const auto range = instantaneAvecNina(
      json::parse(R"({"sel_hex":"n5","pin_hash_hex":"np5","mot_de_passe_hash_hex":"nm5","premier_acces":false})"));
  t.publier(range);
  EXPECT_TRUE(tirerComptes(t).is_null());
  t.requete("POST", "/api/wifi/logout", "", jeton);
  EXPECT_EQ(texteFichier(t).find("np5"), std::string::npos);
  // Puis le propriétaire remet le compte à zéro : rien d'ancien ne revient au redémarrage.
  const auto remis = instantaneAvecNina(
      json::parse(R"({"sel_hex":"r5","pin_hash_hex":"rp5","mot_de_passe_hash_hex":"rm5","premier_acces":true})"));
  redemarrer(t, remis);
  EXPECT_EQ(ninaSurLeServeur(t).at("pin_hash_hex"), "rp5");
  EXPECT_TRUE(tirerComptes(t).is_null());
}

TEST(ComptesPublies, FichierEnPartieIllisibleRelu) {
  EtatDeTest t;
  t.publier(essai::instantaneType());
  std::filesystem::create_directories(t.fichierEtat().parent_path());
  // Seule l'entrée complète est reprise ; le reste du fichier se lit comme avant.
  std::ofstream(t.fichierEtat()) << R"({"sessions":[],"applied_op_uuids":["op-a"],"revision":7,
    "premiers_acces":[5,{"compte_id":"c1","sel_hex":"x"},
      {"compte_id":"c5","ancien_sel_hex":"5e5","sel_hex":"n5","pin_hash_hex":"np5","mot_de_passe_hash_hex":"nm5"}],
    "statuts_invitations":{"code":"012345"}})";
  {
    std::lock_guard v(t.etat->verrou);
    rechargerFichierEtat(*t.etat);
    EXPECT_EQ(t.etat->revision, 7u);
    EXPECT_EQ(t.etat->invitations.at(0).at("statut"), "active");
  }
  EXPECT_EQ(ninaSurLeServeur(t).at("pin_hash_hex"), "np5");
  EXPECT_EQ(t.connecter("alice", "p1", "m1").size(), 64u);
}

}  // namespace
}  // namespace nakori::lan
