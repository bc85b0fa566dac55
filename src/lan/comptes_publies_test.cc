// Comptes publiés par le principal après un premier accès fait sur le serveur : chaque instantané
// s'applique, les empreintes du premier accès tiennent tant que le principal ne les a pas rangées.
#include "lan/comptes_publies.h"

#include <gtest/gtest.h>

#include "lan/essai_lan.h"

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

}  // namespace
}  // namespace nakori::lan
