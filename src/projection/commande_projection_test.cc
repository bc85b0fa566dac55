/*
 * Tests the projeter_retraite command end to end, through repondreLigne on a fresh command table
 * for each request. They check that dates and months agree, the refusal messages, saturation of
 * huge amounts, the indexed annuity and month-by-month contributions. A fixed number of paths and
 * a fixed seed make the Monte Carlo fields reproducible, so whole result objects can be compared.
 */
#include "projection/commande_projection.h"

#include <gtest/gtest.h>

#include <boost/json/parse.hpp>

#include "headless/mode_headless.h"

namespace nakori {
namespace {

// A new table for each call keeps requests independent. The response line is parsed, and its ok,
// value or error fields are read by the tests.
boost::json::object requete(const std::string& args) {
  TableCommandes table;
  enregistrerCommandeProjection(table);
  const auto ligne = repondreLigne(table, R"({"id":1,"cmd":"projeter_retraite","args":)" + args + "}");
  return boost::json::parse(ligne).as_object();
}

// Has no braces, so each case wraps it in "{" and "}" and appends its own fields.
constexpr const char* kBase =
    R"("capitalCible":85000000,"capitalActuel":21500000,"epargneMensuelle":50000,"rendementAnnuel":0.05,)"
    R"("inflationAnnuelle":0.03,"volatiliteAnnuelle":0.1,"dureeRetraiteAnnees":20)";
// 2000 paths with seed 9 give identical Monte Carlo outputs on both calls, which lets the test
// compare the two value objects as a whole.
constexpr const char* kTirage = R"(,"chemins":2000,"graine":9)";

TEST(ProjectionCommande, DatesOuMoisDonnentLaMemeProjection) {
  // 14/12/2026 to 31/12/2046 must come to the same 240 months as the explicit "mois":240.
  const auto parDates = requete(std::string("{") + kBase + kTirage + R"(,"dateReference":"14/12/2026","dateCible":"31/12/2046"})");
  const auto parMois = requete(std::string("{") + kBase + kTirage + R"(,"mois":240})");
  ASSERT_TRUE(parDates.at("ok").as_bool()) << parDates;
  const auto& v = parDates.at("value").as_object();
  EXPECT_EQ(v.at("mois").as_int64(), 240);
  EXPECT_EQ(v.at("capitalNominal").as_int64(), 78873450);
  EXPECT_EQ(v.at("p50").as_array().size(), 41u);  // 20 ans d'épargne puis 20 ans de retraite
  EXPECT_EQ(v, parMois.at("value").as_object());
}

TEST(ProjectionCommande, ArgumentsRefuses) {
  const struct {
    // The expected texts show that argument-parsing errors carry the "projeter_retraite : "
    // prefix, while the engine's Resultat::echec messages do not.
    std::string args, erreur;
  } cas[] = {
      {R"({"mois":12})", "projeter_retraite : Argument manquant : capitalCible"},
      {std::string("{") + kBase + R"(,"dateReference":"14/12/2026","dateCible":"2046-12-31"})",
       "projeter_retraite : Argument invalide : dateCible doit être une date JJ/MM/AAAA"},
      {std::string("{") + kBase + R"(,"mois":"240"})", "projeter_retraite : Argument invalide : mois doit être un nombre"},
      {std::string("{") + kBase + R"(,"mois":1300})", "Projection impossible : date cible à plus de 100 ans, choisissez-en une plus proche"},
      // converti en entier avant le contrôle, 1e12 devenait négatif : « échéance dépassée »
      {std::string("{") + kBase + R"(,"mois":1e12})", "Projection impossible : date cible à plus de 100 ans, choisissez-en une plus proche"},
      {std::string("{") + kBase + R"(,"dateReference":"14/12/2026","dateCible":"31/02/2030"})",
       "projeter_retraite : Argument invalide : la date 31/02/2030 (dateCible) n'existe pas dans le calendrier"},
      {std::string("{") + kBase + R"(,"mois":12,"moisRetraite":1201})",
       "Projection impossible : la retraite doit durer de 0 à 100 ans, réduisez sa durée"},
      {std::string("{") + kBase + R"(,"mois":12,"versements":[1,"2"]})",
       "projeter_retraite : Argument invalide : versements doit être un tableau de nombres"},
  };
  for (const auto& c : cas) {
    const auto r = requete(c.args);
    EXPECT_FALSE(r.at("ok").as_bool()) << c.args;
    EXPECT_EQ(r.at("error").as_string(), c.erreur) << c.args;
  }
  // Only checks that the message mentions chemins, since the exact bound is not fixed here.
  auto r = requete(std::string("{") + kBase + R"(,"mois":12,"chemins":0})");
  EXPECT_NE(std::string(r.at("error").as_string()).find("chemins"), std::string::npos);
}

// Montants au-delà de 2^63 : saturés, jamais négatifs par conversion entière ; pourcentage borné.
TEST(ProjectionCommande, GrandsMontantsSatures) {
  // A 15 % yield over 1200 months on 5e18 goes far past the range of int64, and the command must
  // still answer ok.
  const auto r = requete(
      R"({"capitalCible":1,"capitalActuel":5e18,"epargneMensuelle":1e17,"rendementAnnuel":0.15,)"
      R"("inflationAnnuelle":0,"volatiliteAnnuelle":0,"moisRetraite":0,"mois":1200,"chemins":10})");
  ASSERT_TRUE(r.at("ok").as_bool()) << r;
  const auto& v = r.at("value").as_object();
  // The largest double below 2^63, namely 2^63 − 1024, is expected as the saturated amount.
  EXPECT_EQ(v.at("capitalNominal").as_int64(), 9223372036854774784LL);
  EXPECT_EQ(v.at("pourcentageAtteint").as_int64(), 100000);
  for (const auto& x : v.at("p90").as_array()) EXPECT_GT(x.as_int64(), 0);
}

// Rente indexée au taux réel : 777 552 par mois d'aujourd'hui, et non 1 011 005 (rente nominale
// constante divisée par l'inflation de vingt ans). Attendus en décimal à 50 chiffres.
TEST(ProjectionCommande, RenteIndexeeEnMonnaieDAujourdhui) {
  // A volatility of 0 makes the Monte Carlo irrelevant to these fields, and 10 paths keep the test
  // fast.
  const auto r = requete(
      R"({"capitalCible":85000000,"capitalActuel":21500000,"epargneMensuelle":531250,"rendementAnnuel":0.05,)"
      R"("inflationAnnuelle":0.03,"volatiliteAnnuelle":0,"mois":240,"moisRetraite":240,"chemins":10})");
  const auto& v = r.at("value").as_object();
  EXPECT_EQ(v.at("capitalNominal").as_int64(), 276683403);
  EXPECT_EQ(v.at("capitalReel").as_int64(), 153192892);
  EXPECT_EQ(v.at("renteReelle").as_int64(), 777552);
  EXPECT_EQ(v.at("renteNominale").as_int64(), 1407810);  // premier mois de la retraite
}

// Contrats : versements mois par mois ; un versement unique n'est pas étalé.
TEST(ProjectionCommande, VersementsMoisParMois) {
  const std::string base = R"({"capitalCible":85000000,"capitalActuel":21500000,"rendementAnnuel":0.05,)"
                           R"("inflationAnnuelle":0,"volatiliteAnnuelle":0,"moisRetraite":0,"mois":240,"chemins":10)";
  // A schedule of a single element pays only in month 1, and no later month receives the
  // epargneMensuelle default, which is absent from base.
  const auto unique = requete(base + R"(,"versements":[5000000]})").at("value").as_object();
  // 5 000 000 au mois 1 capitalisés 239 mois : 21 500 000·q + 5 000 000·q/(1 + i)
  EXPECT_EQ(unique.at("capitalNominal").as_int64(), 71828689);
}

}  // namespace
}  // namespace nakori
