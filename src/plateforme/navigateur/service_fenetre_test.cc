/*
 * Drives ServiceFenetre through the Montage fixture and inspects its service, guard, event channel
 * and call counter after each traiter call. Requests come from requetePage and carry a cookie;
 * tests remove it or replace the origin to exercise refusal. The cases cover bridge injection into
 * the page, path filtering, the command bridge, refusals, entry and re-entry, and the event
 * channel.
 */
#include "plateforme/navigateur/service_fenetre.h"

#include <gtest/gtest.h>

#include <boost/json/parse.hpp>

#include "plateforme/navigateur/essai_fenetre.h"

namespace nakori::navigateur {
namespace {

using namespace essai;

// Returns the first value of the named header, or an empty string when it is absent, so a test can
// assert that a header was not set.
std::string entete(const ReponseFenetre& r, std::string_view nom) {
  for (const auto& [n, v] : r.entetes)
    if (n == nom) return v;
  return {};
}

TEST(ServiceFenetre, PageServieAvecLePontAvantToutAutreScript) {
  Montage m;
  const auto r = m.service.traiter(requetePage("GET", "/"));
  ASSERT_EQ(r.code, 200);
  EXPECT_EQ(r.type, "text/html; charset=utf-8");
  const auto texte = std::string(r.octets());
  const auto pont = texte.find("<script src=\"/__nakori/pont.js\"></script>");
  ASSERT_NE(pont, std::string::npos);
  // The bridge tag must come before the page's own script that calls amorce(), which shows it was
  // inserted right after <head>.
  EXPECT_LT(pont, texte.find("amorce()"));
  EXPECT_NE(teteReponseFenetre(r).find("Content-Security-Policy: default-src 'self'"), std::string::npos);

  const auto script = m.service.traiter(requetePage("GET", "/__nakori/pont.js"));
  EXPECT_EQ(script.code, 200);
  EXPECT_NE(std::string(script.octets()).find("nakoriHote"), std::string::npos);
  // Other paths are served straight from the embedded content, byte for byte.
  EXPECT_EQ(std::string(m.service.traiter(requetePage("GET", "/assets/app.js")).octets()), "console.log(1)");
}

TEST(ServiceFenetre, CheminsHorsDuContenuAbsents) {
  Montage m;
  // Missing file, '..', percent-encoding and a double slash all end the same way, in 404.
  for (const char* chemin : {"/absent.js", "/assets/../index.html", "/assets%2fapp.js", "//index.html"})
    EXPECT_EQ(m.service.traiter(requetePage("GET", chemin)).code, 404) << chemin;
  // Wrong methods give 405, including GET on the POST-only command path.
  EXPECT_EQ(m.service.traiter(requetePage("DELETE", "/index.html")).code, 405);
  EXPECT_EQ(m.service.traiter(requetePage("GET", std::string(kCheminCommande))).code, 405);
}

TEST(ServiceFenetre, PontRendValeurOuErreurDeLaTable) {
  Montage m;
  // An empty attendu checks only the shape of a failure, ok false with a string error, whatever
  // text the table uses for an unknown command.
  struct Cas {
    std::string corps;
    std::string attendu;
  } cas[] = {
      {R"({"cmd":"echo","args":{"texte":"é"}})", R"({"ok":true,"value":"é"})"},
      {R"({"cmd":"inconnue"})", ""},
      {R"({"cmd":"echo","args":[]})", R"({"ok":false,"error":"Message du pont invalide"})"},
      {"pas du json", R"({"ok":false,"error":"Message du pont invalide"})"},
  };
  for (const auto& c : cas) {
    const auto r = m.service.traiter(requetePage("POST", std::string(kCheminCommande), c.corps));
    // Every case answers 200, even a failing one, because failures travel inside the JSON.
    ASSERT_EQ(r.code, 200) << c.corps;
    EXPECT_EQ(r.type, "application/json; charset=utf-8");
    const auto v = boost::json::parse(r.octets()).as_object();
    if (c.attendu.empty()) {
      EXPECT_FALSE(v.at("ok").as_bool()) << c.corps;
      EXPECT_TRUE(v.at("error").is_string()) << c.corps;
    } else {
      EXPECT_EQ(v, boost::json::parse(c.attendu)) << c.corps;
    }
  }
  // Of the four messages, the fixture counts exactly one call.
  EXPECT_EQ(m.appels, 1);
}

TEST(ServiceFenetre, RefusAvantToutEffet) {
  Montage m;
  auto sansCookie = requetePage("POST", std::string(kCheminCommande), R"({"cmd":"echo","args":{"texte":"x"}})");
  sansCookie.entetes.erase("cookie");
  auto autreOrigine = requetePage("POST", std::string(kCheminCommande), R"({"cmd":"echo","args":{"texte":"x"}})");
  autreOrigine.entetes["origin"] = "http://127.0.0.1:8000";
  // Both refusals answer 403 with no extra header, so no cookie or redirect is set.
  for (const auto& r : {sansCookie, autreOrigine}) {
    const auto rep = m.service.traiter(r);
    EXPECT_EQ(rep.code, 403);
    EXPECT_TRUE(rep.entetes.empty());
  }
  auto page = requetePage("GET", "/");
  page.entetes.erase("cookie");
  EXPECT_EQ(m.service.traiter(page).code, 403) << "l'interface aussi n'est servie qu'à la fenêtre";
  // Zero calls shows that each refusal came before any command ran.
  EXPECT_EQ(m.appels, 0);
}

TEST(ServiceFenetre, EntreePoseLeCookieEtRenvoieALaPage) {
  Montage m;
  RequeteFenetre entree;
  entree.methode = "GET";
  entree.chemin = std::string(kCheminEntree);
  entree.requete = "jeton=" + kJeton;
  // The entry request carries only a host header and no cookie.
  entree.entetes = {{"host", "velorane.localhost"}};
  const auto r = m.service.traiter(entree);
  EXPECT_EQ(r.code, 303);
  EXPECT_EQ(entete(r, "Location"), "/");
  EXPECT_EQ(entete(r, "Set-Cookie"), m.garde.enteteCookie());
  // Présenté de nouveau, cookie jamais servi (pris par un autre programme) : vers un jeton neuf, une fois.
  const auto reentree = m.service.traiter(entree);
  EXPECT_EQ(reentree.code, 303);
  // Re-entry redirects to a new token URL and sets no cookie; presenting the old token a third
  // time is refused.
  EXPECT_TRUE(entete(reentree, "Location").starts_with("/__nakori/entree?jeton=")) << entete(reentree, "Location");
  EXPECT_EQ(entete(reentree, "Set-Cookie"), "");
  EXPECT_EQ(m.service.traiter(entree).code, 403);
}

TEST(ServiceFenetre, EvenementsTenusOuvertsEtPremierPlanPublie) {
  Montage m;
  // A POST on the event path is held open rather than answered.
  EXPECT_TRUE(m.service.traiter(requetePage("POST", std::string(kCheminEvenements))).attendreEvenements);
  RequeteFenetre instance;
  instance.methode = "POST";
  instance.chemin = std::string(kCheminPremierPlan);
  instance.entetes = {{"host", "127.0.0.1:1"}, {std::string(kEnteteInstance), kSecret}};
  // Because the event is published, no callback is set here: the default path answers 204 and
  // publishes premier-plan.
  EXPECT_EQ(m.service.traiter(instance).code, 204);
  const auto liste = reponseEvenements(m.canal.prendre());
  EXPECT_EQ(liste.code, 200);
  EXPECT_EQ(std::string(liste.octets()), R"(["premier-plan"])");
  // prendre empties the channel, so the next take yields 204.
  EXPECT_EQ(reponseEvenements(m.canal.prendre()).code, 204);
}

}  // namespace
}  // namespace nakori::navigateur
