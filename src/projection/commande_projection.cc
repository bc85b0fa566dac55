/*
 * Runs the projeter_retraite command. It reads and validates the arguments into a Situation and
 * Hypotheses, then runs the deterministic projection, the two deterministic curves and the Monte
 * Carlo simulation, and returns them as one JSON object. Range checks that the engine relies on
 * come before any call into it. Failures of parsing or of the calendar throw ErreurArgument, while
 * limits on the projection return Resultat::echec. The eight curves share one buffer laid out as
 * eight blocks of kPointsMax values, read back through the same rank offsets.
 */
#include "projection/commande_projection.h"

#include <boost/json/array.hpp>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "projection/mathematiques.h"
#include "projection/monte_carlo.h"
#include "projection/projection.h"

namespace nakori {

namespace {

namespace pj = projection;

struct Date {
  int jour, mois, annee;
};

// Même règle que les formulaires : JJ/MM/AAAA d'un jour qui existe.
Date lireDate(const Arguments& a, std::string_view nom) {
  // Exactly ten characters are required, so "1/2/2030" is refused before sscanf.
  const auto t = a.texte(nom);
  int j = 0, m = 0, an = 0;
  char b1 = 0, b2 = 0;
  // Example: "2046-12-31" gives five conversions but b1 is '4', so it is refused.
  if (t.size() != 10 || std::sscanf(t.c_str(), "%2d%c%2d%c%4d", &j, &b1, &m, &b2, &an) != 5 || b1 != '/' ||
      b2 != '/')
    throw ErreurArgument("Argument invalide : " + std::string(nom) + " doit être une date JJ/MM/AAAA");
  // The format alone accepts 31/02/2030, so the calendar check is what rejects that date.
  if (!pj::dateValide(j, m, an))
    throw ErreurArgument("Argument invalide : la date " + t + " (" + std::string(nom) +
                         ") n'existe pas dans le calendrier");
  return {j, m, an};
}

double facultatif(const Arguments& a, std::string_view nom, double defaut) {
  // An absent argument yields the default. A present one must still be a number, or nombre reports
  // the error.
  return a.present(nom) ? a.nombre(nom) : defaut;
}

// Montants déjà bornés par le moteur à ±kMontantMax : conversion entière sûre.
boost::json::array tableau(const double* v, int n) {
  boost::json::array t;
  // Each value is truncated toward zero. Only the first n values of the block are written.
  for (int k = 0; k < n; ++k) t.emplace_back(static_cast<std::int64_t>(v[k]));
  return t;
}

std::int64_t entier(double v) { return static_cast<std::int64_t>(v); }

Resultat projeterRetraite(const Arguments& a) {
  pj::Situation s;
  s.capitalCible = a.nombre("capitalCible");
  s.capitalActuel = a.nombre("capitalActuel");
  s.budgetMensuel = facultatif(a, "budgetMensuel", 0);
  s.revenusGarantis = facultatif(a, "revenusGarantis", 0);
  s.renteVisee = facultatif(a, "renteVisee", 0);
  std::vector<double> versements;
  if (a.present("versements")) {
    // An explicit schedule is used month by month, and it may be shorter than kVersementsMax.
    versements = a.nombres("versements");
    if (versements.size() > static_cast<std::size_t>(pj::kVersementsMax))
      return Resultat::echec("Projection impossible : plus de " + std::to_string(pj::kVersementsMax) +
                             " versements mensuels");
  } else {
    // Without a schedule, epargneMensuelle is repeated for kVersementsMax months.
    versements.assign(pj::kVersementsMax, a.nombre("epargneMensuelle"));
  }
  // Points into the local vector, which stays alive until projeter and simulerMonteCarlo have
  // returned.
  s.versements = versements.data();
  s.nombreVersements = static_cast<int>(versements.size());
  // Horizon lu en nombre avant toute conversion entière (1e12 mois : horizon, pas échéance passée).
  double mois = 0;
  if (a.present("mois")) {
    mois = pj::plancher(a.nombre("mois"));
  } else {
    const auto r = lireDate(a, "dateReference"), c = lireDate(a, "dateCible");
    mois = pj::moisEntre(r.jour, r.mois, r.annee, c.jour, c.mois, c.annee);
  }
  // Checked while mois is still a double. Converting 1e12 to int first would give a negative
  // horizon, reported as a passed deadline, as the test case shows.
  if (mois > pj::kMoisMax) return Resultat::echec("Projection impossible : date cible à plus de 100 ans, choisissez-en une plus proche");
  // Any value below -1, such as a target date long past, is clamped to -1, so the int conversion
  // never sees a huge negative.
  s.mois = mois < -1 ? -1 : static_cast<int>(mois);
  // When moisRetraite is absent, the duration comes from years, 25 by default: 25 gives 12 × 25 =
  // 300 months.
  const double retraite = a.present("moisRetraite") ? pj::plancher(a.nombre("moisRetraite"))
                                                     : 12 * pj::plancher(facultatif(a, "dureeRetraiteAnnees", 25));
  if (retraite < 0 || retraite > pj::kMoisRetraiteMax)
    return Resultat::echec("Projection impossible : la retraite doit durer de 0 à 100 ans, réduisez sa durée");
  s.moisRetraite = static_cast<int>(retraite);
  s.finFixe = a.present("finFixe") && a.booleen("finFixe");
  pj::Hypotheses h;
  h.rendementAnnuel = a.nombre("rendementAnnuel");
  h.inflationAnnuelle = a.nombre("inflationAnnuelle");
  h.volatiliteAnnuelle = a.nombre("volatiliteAnnuelle");
  if (!pj::situationValide(s, h))
    return Resultat::echec("Projection impossible : hypothèses hors limites (inflation au-dessus de −100 %, volatilité positive), corrigez-les");
  // A fractional value passes this check and is truncated where it is used: 2.5 becomes 2 paths.
  const double chemins = facultatif(a, "chemins", pj::kCheminsParDefaut);
  if (chemins < 1 || chemins > pj::kCheminsMax)
    return Resultat::echec("Projection impossible : chemins doit aller de 1 à " + std::to_string(pj::kCheminsMax));
  const auto graine = static_cast<std::uint64_t>(facultatif(a, "graine", 1));

  const auto p = pj::projeter(s, h);
  int moisPoints[pj::kPointsMax];
  // Fills moisPoints with the months that get a curve point and returns their count. Every curve
  // below is cut to that count.
  const int points = pj::moisDesPoints(s.mois, s.moisRetraite, moisPoints);
  std::vector<double> courbes(8 * pj::kPointsMax);
  double* c = courbes.data();
  // Each path needs points values plus two extra ones, for exhaustion and effort. The size grows
  // linearly with chemins.
  std::vector<double> travail(static_cast<std::size_t>(chemins) * (points + 2));  // + épuisements et efforts
  // Ranks 0 and 1 receive the nominal and real deterministic curves.
  pj::courbeDeterministe(s, h, c, c + pj::kPointsMax);
  // Ranks 2 to 7 receive p10, p50 and p90, first nominal and then real, matching the courbe(2) to
  // courbe(7) keys below.
  const pj::CentilesMonteCarlo centiles{c + 2 * pj::kPointsMax, c + 3 * pj::kPointsMax, c + 4 * pj::kPointsMax,
                                        c + 5 * pj::kPointsMax, c + 6 * pj::kPointsMax, c + 7 * pj::kPointsMax};
  const auto mc = pj::simulerMonteCarlo(s, h, static_cast<int>(chemins), graine, travail.data(), centiles);
  boost::json::array mp;
  for (int k = 0; k < points; ++k) mp.emplace_back(moisPoints[k]);
  const auto courbe = [&](int rang) { return tableau(c + rang * pj::kPointsMax, points); };

  return Resultat::succes(boost::json::object{
      {"mois", p.mois},
      {"capitalNominal", entier(p.capitalNominal)},
      {"capitalReel", entier(p.capitalReel)},
      {"ecart", entier(p.ecart)},
      {"pourcentageAtteint", p.pourcentageAtteint},
      {"effortCible", entier(p.effortCible)},
      {"moisPourCible", p.moisPourCible},
      {"retraitMensuel", entier(p.retraitMensuel)},
      {"renteReelle", entier(p.renteReelle)},
      {"renteNominale", entier(p.renteNominale)},
      {"capitalRequis", entier(p.capitalRequis)},
      {"capitalRequisRente", entier(p.capitalRequisRente)},
      {"effortDurer", entier(p.effortDurer)},
      {"moisEpuisement", p.moisEpuisement},
      {"retardPourDurer", p.retardPourDurer},
      {"soldeMensuel", entier(p.soldeMensuel)},
      {"capitalFinalReel", entier(p.capitalFinalReel)},
      {"echeanceDepassee", p.echeanceDepassee},
      {"cibleAtteinte", p.cibleAtteinte},
      {"dure", p.dure},
      {"chemins", mc.chemins},
      {"atteints", mc.atteints},
      {"durables", mc.durables},
      {"epuisementP10", mc.epuisementP10},
      {"epuisementP50", mc.epuisementP50},
      {"effortProbable", entier(mc.effortProbable)},
      {"moisPoints", std::move(mp)},
      {"courbe", courbe(0)},
      {"courbeReelle", courbe(1)},
      {"p10", courbe(2)},
      {"p50", courbe(3)},
      {"p90", courbe(4)},
      {"p10Reel", courbe(5)},
      {"p50Reel", courbe(6)},
      {"p90Reel", courbe(7)},
  });
}

}  // namespace

void enregistrerCommandeProjection(TableCommandes& table) { table.enregistrer("projeter_retraite", projeterRetraite); }

}  // namespace nakori
