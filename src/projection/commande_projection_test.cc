#include "projection/commande_projection.h"

#include <gtest/gtest.h>

#include <boost/json/parse.hpp>

#include "headless/mode_headless.h"

namespace nakori {
namespace {

boost::json::object requete(const std::string& args) {
  TableCommandes table;
  enregistrerCommandeProjection(table);
  const auto ligne = repondreLigne(table, R"({"id":1,"cmd":"projeter_retraite","args":)" + args + "}");
  return boost::json::parse(ligne).as_object();
}

constexpr const char* kBase =
    R"("capitalCible":85000000,"capitalActuel":21500000,"epargneMensuelle":50000,"rendementAnnuel":0.05,)"
    R"("inflationAnnuelle":0.03,"volatiliteAnnuelle":0.1,"dureeRetraiteAnnees":20)";
constexpr const char* kTirage = R"(,"chemins":2000,"graine":9)";

TEST(ProjectionCommande, DatesOuMoisDonnentLaMemeProjection) {
  const auto parDates = requete(std::string("{") + kBase + kTirage + R"(,"dateReference":"14/12/2026","dateCible":"31/12/2046"})");
  const auto parMois = requete(std::string("{") + kBase + kTirage + R"(,"mois":240})");
  ASSERT_TRUE(parDates.at("ok").as_bool()) << parDates;
  const auto& v = parDates.at("value").as_object();
  EXPECT_EQ(v.at("mois").as_int64(), 240);
  EXPECT_EQ(v.at("capitalNominal").as_int64(), 78873450);
  EXPECT_EQ(v.at("p50").as_array().size(), 21u);
  EXPECT_EQ(v, parMois.at("value").as_object());
}

TEST(ProjectionCommande, ArgumentsRefuses) {
  const struct {
    std::string args, erreur;
  } cas[] = {
      {R"({"mois":12})", "projeter_retraite : Argument manquant : capitalCible"},
      {std::string("{") + kBase + R"(,"dateReference":"14/12/2026","dateCible":"2046-12-31"})",
       "projeter_retraite : Argument invalide : dateCible doit être une date JJ/MM/AAAA"},
      {std::string("{") + kBase + R"(,"mois":"240"})", "projeter_retraite : Argument invalide : mois doit être un nombre"},
      {std::string("{") + kBase + R"(,"mois":1300})", "Projection impossible : horizon au-delà de 100 ans"},
  };
  for (const auto& c : cas) {
    const auto r = requete(c.args);
    EXPECT_FALSE(r.at("ok").as_bool()) << c.args;
    EXPECT_EQ(r.at("error").as_string(), c.erreur) << c.args;
  }
  auto r = requete(std::string("{") + kBase + R"(,"mois":12,"chemins":0})");
  EXPECT_NE(std::string(r.at("error").as_string()).find("chemins"), std::string::npos);
}

}  // namespace
}  // namespace nakori
