#include "projection/commande_projection.h"

#include <boost/json/array.hpp>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "projection/monte_carlo.h"
#include "projection/projection.h"

namespace nakori {

namespace {

namespace pj = projection;

struct Date {
  int jour, mois, annee;
};

Date lireDate(const Arguments& a, std::string_view nom) {
  const auto t = a.texte(nom);
  int j = 0, m = 0, an = 0;
  char b1 = 0, b2 = 0;
  if (t.size() != 10 || std::sscanf(t.c_str(), "%2d%c%2d%c%4d", &j, &b1, &m, &b2, &an) != 5 || b1 != '/' ||
      b2 != '/' || j < 1 || j > 31 || m < 1 || m > 12)
    throw ErreurArgument("Argument invalide : " + std::string(nom) + " doit être une date JJ/MM/AAAA");
  return {j, m, an};
}

double facultatif(const Arguments& a, std::string_view nom, double defaut) {
  return a.present(nom) ? a.nombre(nom) : defaut;
}

boost::json::array tableau(const std::vector<double>& v) {
  boost::json::array t;
  for (double x : v) t.emplace_back(static_cast<std::int64_t>(x));
  return t;
}

Resultat projeterRetraite(const Arguments& a) {
  pj::Situation s;
  s.capitalCible = a.nombre("capitalCible");
  s.capitalActuel = a.nombre("capitalActuel");
  s.epargneMensuelle = a.nombre("epargneMensuelle");
  s.revenusPassifsMensuels = facultatif(a, "revenusPassifsMensuels", 0);
  s.budgetMensuel = facultatif(a, "budgetMensuel", 0);
  if (a.present("mois")) {
    s.mois = static_cast<int>(a.nombre("mois"));
  } else {
    const auto r = lireDate(a, "dateReference"), c = lireDate(a, "dateCible");
    s.mois = pj::moisEntre(r.jour, r.mois, r.annee, c.jour, c.mois, c.annee);
  }
  if (s.mois > 12 * 100) return Resultat::echec("Projection impossible : horizon au-delà de 100 ans");
  pj::Hypotheses h;
  h.rendementAnnuel = a.nombre("rendementAnnuel");
  h.inflationAnnuelle = a.nombre("inflationAnnuelle");
  h.volatiliteAnnuelle = a.nombre("volatiliteAnnuelle");
  h.dureeRetraiteAnnees = static_cast<int>(a.nombre("dureeRetraiteAnnees"));
  const double chemins = facultatif(a, "chemins", pj::kCheminsParDefaut);
  if (chemins < 1 || chemins > pj::kCheminsMax)
    return Resultat::echec("Projection impossible : chemins doit aller de 1 à " + std::to_string(pj::kCheminsMax));
  const auto graine = static_cast<std::uint64_t>(facultatif(a, "graine", 1));

  const auto p = pj::projeter(s, h);
  const int points = pj::nombrePoints(s.mois);
  std::vector<double> courbe(points), p10(points), p50(points), p90(points);
  std::vector<double> travail(static_cast<std::size_t>(chemins) * points);
  pj::courbeDeterministe(s, h, courbe.data());
  const auto mc = pj::simulerMonteCarlo(s, h, static_cast<int>(chemins), graine, travail.data(), p10.data(),
                                        p50.data(), p90.data());
  boost::json::array moisPoints;
  for (int k = 0; k < points; ++k) moisPoints.emplace_back(pj::moisDuPoint(k, s.mois));

  return Resultat::succes(boost::json::object{
      {"mois", p.mois},
      {"capitalNominal", static_cast<std::int64_t>(p.capitalNominal)},
      {"capitalReel", static_cast<std::int64_t>(p.capitalReel)},
      {"ecart", static_cast<std::int64_t>(p.ecart)},
      {"pourcentageAtteint", p.pourcentageAtteint},
      {"mensualiteRequise", static_cast<std::int64_t>(p.mensualiteRequise)},
      {"effortSupplementaire", static_cast<std::int64_t>(p.effortSupplementaire)},
      {"moisPourCible", p.moisPourCible},
      {"renteNominale", static_cast<std::int64_t>(p.renteNominale)},
      {"renteReelle", static_cast<std::int64_t>(p.renteReelle)},
      {"soldeBudget", static_cast<std::int64_t>(p.soldeBudget)},
      {"echeanceDepassee", p.echeanceDepassee},
      {"cibleAtteinte", p.cibleAtteinte},
      {"moisPoints", std::move(moisPoints)},
      {"courbe", tableau(courbe)},
      {"probabilite", mc.probabilite},
      {"p10", tableau(p10)},
      {"p50", tableau(p50)},
      {"p90", tableau(p90)},
  });
}

}  // namespace

void enregistrerCommandeProjection(TableCommandes& table) { table.enregistrer("projeter_retraite", projeterRetraite); }

}  // namespace nakori
