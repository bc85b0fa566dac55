#include "plateforme/navigateur/garde_fenetre.h"

#include <gtest/gtest.h>

#include "plateforme/navigateur/essai_fenetre.h"

namespace nakori::navigateur {
namespace {

using namespace essai;

struct Cas {
  const char* nom;
  void (*modifier)(RequeteFenetre&);
  Acces attendu;
};

TEST(GardeFenetre, SeuleLaPageDeLaFenetreAvecSonCookiePasse) {
  const Cas cas[] = {
      {"requête de la page", [](RequeteFenetre&) {}, Acces::Autorise},
      {"hôte avec le port 80", [](RequeteFenetre& r) { r.entetes["host"] = "VELORANE.localhost:80"; }, Acces::Autorise},
      {"sans cookie", [](RequeteFenetre& r) { r.entetes.erase("cookie"); }, Acces::Refuse},
      {"cookie faux", [](RequeteFenetre& r) { r.entetes["cookie"] = "nakori_fenetre=" + kCookie + "x"; }, Acces::Refuse},
      {"autre hôte (rebinding)", [](RequeteFenetre& r) { r.entetes["host"] = "attaquant.example"; }, Acces::Refuse},
      {"hôte par l'adresse", [](RequeteFenetre& r) { r.entetes["host"] = "127.0.0.1:8080"; }, Acces::Refuse},
      {"sans hôte", [](RequeteFenetre& r) { r.entetes.erase("host"); }, Acces::Refuse},
      {"autre origine", [](RequeteFenetre& r) { r.entetes["origin"] = "http://autre.localhost"; }, Acces::Refuse},
      {"origine nulle", [](RequeteFenetre& r) { r.entetes["origin"] = "null"; }, Acces::Refuse},
      {"POST sans origine", [](RequeteFenetre& r) { r.entetes.erase("origin"); }, Acces::Refuse},
      {"autre site", [](RequeteFenetre& r) { r.entetes["sec-fetch-site"] = "cross-site"; }, Acces::Refuse},
      {"même site, autre origine", [](RequeteFenetre& r) { r.entetes["sec-fetch-site"] = "same-site"; }, Acces::Refuse},
      {"premier plan demandé par une page",
       [](RequeteFenetre& r) {
         r.chemin = std::string(kCheminPremierPlan);
         r.entetes[std::string(kEnteteInstance)] = kSecret;
       },
       Acces::Refuse},
  };
  for (const auto& c : cas) {
    Montage m;
    auto r = requetePage("POST", "/__nakori/commande");
    c.modifier(r);
    EXPECT_EQ(m.garde.examiner(r).acces, c.attendu) << c.nom;
  }
}

TEST(GardeFenetre, JetonDeDepartEchangeUneSeuleFois) {
  Montage m;
  RequeteFenetre entree;
  entree.methode = "GET";
  entree.chemin = std::string(kCheminEntree);
  entree.requete = "jeton=" + kJeton;
  entree.entetes = {{"host", "velorane.localhost"}, {"sec-fetch-site", "none"}};

  auto faux = entree;
  faux.requete = "jeton=" + kJeton.substr(1);
  EXPECT_EQ(m.garde.examiner(faux).acces, Acces::Refuse);
  auto ailleurs = entree;
  ailleurs.entetes["host"] = "127.0.0.1";
  EXPECT_EQ(m.garde.examiner(ailleurs).acces, Acces::Refuse);

  EXPECT_EQ(m.garde.examiner(entree).acces, Acces::Entree);
  EXPECT_EQ(m.garde.examiner(entree).acces, Acces::Refuse) << "un second onglet ne reçoit pas le cookie";
  EXPECT_EQ(m.garde.enteteCookie(), "nakori_fenetre=" + kCookie + "; Path=/; HttpOnly; SameSite=Strict");
}

TEST(GardeFenetre, PremierPlanParLeSecretDInstanceSeulement) {
  Montage m;
  RequeteFenetre r;
  r.methode = "POST";
  r.chemin = std::string(kCheminPremierPlan);
  r.entetes = {{"host", "127.0.0.1:5000"}, {std::string(kEnteteInstance), kSecret}};
  EXPECT_EQ(m.garde.examiner(r).acces, Acces::Instance);
  r.entetes[std::string(kEnteteInstance)] = kCookie;
  EXPECT_EQ(m.garde.examiner(r).acces, Acces::Refuse);
  r.entetes.erase(std::string(kEnteteInstance));
  EXPECT_EQ(m.garde.examiner(r).acces, Acces::Refuse);
}

}  // namespace
}  // namespace nakori::navigateur
