/*
 * Tests the window guard with requests built by hand: a table of one-change variations of a page
 * POST, the single exchange of the start token and its renewal, the re-entry after another program
 * exchanged the token first, and the foreground call that only the instance secret opens. Each
 * case builds a fresh `Montage` from the shared test helpers, so guard state never carries over
 * between cases.
 */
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
  // Every row starts from the same accepted page POST and changes one header or the path, so each
  // refusal isolates one check in `examiner`.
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
         // The request keeps its Origin header, so even the right instance secret is refused on
         // this path.
         r.chemin = std::string(kCheminPremierPlan);
         r.entetes[std::string(kEnteteInstance)] = kSecret;
       },
       Acces::Refuse},
  };
  for (const auto& c : cas) {
    Montage m;
    auto r = requetePage("POST", "/__nakori/commande");
    c.modifier(r);
    // The row name is streamed into the failure message to tell which case broke.
    EXPECT_EQ(m.garde.examiner(r).acces, c.attendu) << c.nom;
  }
}

RequeteFenetre entree(const std::string& jeton) {
  RequeteFenetre r;
  r.methode = "GET";
  r.chemin = std::string(kCheminEntree);
  r.requete = "jeton=" + jeton;
  // No Origin and a fetch-site of "none" match a window the browser opened itself on the start
  // address.
  r.entetes = {{"host", "velorane.localhost"}, {"sec-fetch-site", "none"}};
  return r;
}

std::string cookieDe(const GardeFenetre& g) {
  const auto e = g.enteteCookie();
  // Takes the value between the first '=' and the first ';' of the Set-Cookie text.
  const auto debut = e.find('=') + 1;
  return e.substr(debut, e.find(';') - debut);
}

TEST(GardeFenetre, JetonDeDepartEchangeUneSeuleFois) {
  Montage m;
  auto faux = entree(kJeton.substr(1));
  EXPECT_EQ(m.garde.examiner(faux).acces, Acces::Refuse);
  auto ailleurs = entree(kJeton);
  ailleurs.entetes["host"] = "127.0.0.1";
  EXPECT_EQ(m.garde.examiner(ailleurs).acces, Acces::Refuse);

  EXPECT_EQ(m.garde.examiner(entree(kJeton)).acces, Acces::Entree);
  EXPECT_EQ(m.garde.enteteCookie(), "nakori_fenetre=" + kCookie + "; Path=/; HttpOnly; SameSite=Strict");
  EXPECT_EQ(m.garde.examiner(requetePage("GET", "/")).acces, Acces::Autorise);
  // Refused because the page request just before marked the cookie used, which rules out re-entry.
  EXPECT_EQ(m.garde.examiner(entree(kJeton)).acces, Acces::Refuse) << "un second onglet ne reçoit pas le cookie";

  // Fenêtre rouverte par l'hôte : un jeton neuf, une fois ; le même cookie.
  m.garde.renouvelerJeton("jeton-neuf");
  // The old token no longer matches after renewal; the new one enters, and the cookie is unchanged
  // since renewal does not touch it.
  EXPECT_EQ(m.garde.examiner(entree(kJeton)).acces, Acces::Refuse);
  EXPECT_EQ(m.garde.examiner(entree("jeton-neuf")).acces, Acces::Entree);
  EXPECT_EQ(cookieDe(m.garde), kCookie);
}

// Un programme local lit le jeton sur la ligne de commande et l'échange avant le navigateur.
TEST(GardeFenetre, JetonPrisAvantLeNavigateur) {
  {
    // Le voleur a seulement pris le cookie : le navigateur, qui présente le même jeton, reçoit un jeton
    // neuf (une fois) ; le cookie du voleur ne vaut plus rien.
    Montage m;
    ASSERT_EQ(m.garde.examiner(entree(kJeton)).acces, Acces::Entree);  // le voleur
    // The second exchange of the same token, with the cookie never used, yields re-entry and a
    // fresh token.
    const auto reentree = m.garde.examiner(entree(kJeton));             // le navigateur
    ASSERT_EQ(reentree.acces, Acces::Reentree);
    ASSERT_FALSE(reentree.jetonNeuf.empty());
    EXPECT_EQ(m.garde.examiner(entree(reentree.jetonNeuf)).acces, Acces::Entree);
    EXPECT_NE(cookieDe(m.garde), kCookie);
    // The default page request still carries the first cookie, which re-entry replaced.
    EXPECT_EQ(m.garde.examiner(requetePage("GET", "/")).acces, Acces::Refuse) << "cookie du voleur";
    auto navigateur = requetePage("GET", "/");
    navigateur.entetes["cookie"] = "nakori_fenetre=" + cookieDe(m.garde);
    EXPECT_EQ(m.garde.examiner(navigateur).acces, Acces::Autorise);
    EXPECT_FALSE(m.garde.entreeVolee());
    // Le voleur représente l'ancien jeton : refusé, sans rien changer.
    EXPECT_EQ(m.garde.examiner(entree(kJeton)).acces, Acces::Refuse);
    EXPECT_EQ(m.garde.examiner(navigateur).acces, Acces::Autorise);
  }
  {
    // Le voleur s'est déjà servi du cookie : la fenêtre lancée est tenue dehors, l'hôte le sait.
    Montage m;
    ASSERT_EQ(m.garde.examiner(entree(kJeton)).acces, Acces::Entree);
    // A request with the first cookie marks it used, so the token presented again afterwards is
    // held out and `entreeVolee` turns true.
    ASSERT_EQ(m.garde.examiner(requetePage("POST", "/__nakori/evenements")).acces, Acces::Autorise);
    const auto refus = m.garde.examiner(entree(kJeton));
    EXPECT_EQ(refus.acces, Acces::Refuse);
    EXPECT_NE(refus.motif.find("relancez NAKORI Velorane"), std::string::npos) << refus.motif;
    EXPECT_TRUE(m.garde.entreeVolee());
  }
}

TEST(GardeFenetre, PremierPlanParLeSecretDInstanceSeulement) {
  Montage m;
  RequeteFenetre r;
  r.methode = "POST";
  r.chemin = std::string(kCheminPremierPlan);
  // The host is a bare loopback address, accepted here only because the foreground path is checked
  // before the host.
  r.entetes = {{"host", "127.0.0.1:5000"}, {std::string(kEnteteInstance), kSecret}};
  EXPECT_EQ(m.garde.examiner(r).acces, Acces::Instance);
  // Any other secret, here the cookie value, or a missing header is refused.
  r.entetes[std::string(kEnteteInstance)] = kCookie;
  EXPECT_EQ(m.garde.examiner(r).acces, Acces::Refuse);
  r.entetes.erase(std::string(kEnteteInstance));
  EXPECT_EQ(m.garde.examiner(r).acces, Acces::Refuse);
}

}  // namespace
}  // namespace nakori::navigateur
