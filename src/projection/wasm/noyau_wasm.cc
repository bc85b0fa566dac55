// Point d'entrée WebAssembly du moteur de projection (ni libc ni import).
// Mémoire d'échange statique, décrite ici et relue par interface/projection/noyau.ts :
//   entrees[12] : capitalCible, capitalActuel, epargneMensuelle, revenusPassifsMensuels,
//                 budgetMensuel, mois, rendementAnnuel, inflationAnnuelle, volatiliteAnnuelle,
//                 dureeRetraiteAnnees, chemins, graine
//   sorties[14] : mois, capitalNominal, capitalReel, ecart, pourcentageAtteint, mensualiteRequise,
//                 effortSupplementaire, moisPourCible, renteNominale, renteReelle, soldeBudget,
//                 echeanceDepassee, cibleAtteinte, probabilite
//   courbes[5 × kPointsMax] : moisPoints, courbe, p10, p50, p90
// nkp_projeter() rend le nombre de points, ou −1 si les entrées sont hors limites.
#include "projection/monte_carlo.h"
#include "projection/projection.h"

namespace {

namespace pj = nakori::projection;

constexpr int kMoisMax = 1200;
constexpr int kPointsMax = kMoisMax / 12 + 2;
constexpr int kCheminsMaxWasm = 20000;

double entrees[12];
double sorties[14];
double courbes[5 * kPointsMax];
double travail[kCheminsMaxWasm * kPointsMax];

}  // namespace

extern "C" {

// Le compilateur peut appeler ces deux fonctions pour des copies de structures.
void* memset(void* d, int c, unsigned long n) {
  auto* p = static_cast<unsigned char*>(d);
  while (n--) *p++ = static_cast<unsigned char>(c);
  return d;
}
void* memcpy(void* d, const void* s, unsigned long n) {
  auto* p = static_cast<unsigned char*>(d);
  const auto* q = static_cast<const unsigned char*>(s);
  while (n--) *p++ = *q++;
  return d;
}

__attribute__((export_name("nkp_entrees"))) double* nkp_entrees() { return entrees; }
__attribute__((export_name("nkp_sorties"))) double* nkp_sorties() { return sorties; }
__attribute__((export_name("nkp_courbes"))) double* nkp_courbes() { return courbes; }
__attribute__((export_name("nkp_points_max"))) int nkp_points_max() { return kPointsMax; }

__attribute__((export_name("nkp_mois_entre"))) int nkp_mois_entre(int jr, int mr, int ar, int jc, int mc, int ac) {
  return pj::moisEntre(jr, mr, ar, jc, mc, ac);
}

__attribute__((export_name("nkp_projeter"))) int nkp_projeter() {
  pj::Situation s;
  s.capitalCible = entrees[0];
  s.capitalActuel = entrees[1];
  s.epargneMensuelle = entrees[2];
  s.revenusPassifsMensuels = entrees[3];
  s.budgetMensuel = entrees[4];
  s.mois = static_cast<int>(entrees[5]);
  pj::Hypotheses h;
  h.rendementAnnuel = entrees[6];
  h.inflationAnnuelle = entrees[7];
  h.volatiliteAnnuelle = entrees[8];
  h.dureeRetraiteAnnees = static_cast<int>(entrees[9]);
  const int chemins = static_cast<int>(entrees[10]);
  const auto graine = static_cast<unsigned long long>(entrees[11]);
  if (s.mois > kMoisMax || chemins < 1 || chemins > kCheminsMaxWasm) return -1;

  const auto p = pj::projeter(s, h);
  const int points = pj::nombrePoints(s.mois);
  double* moisPoints = courbes;
  for (int k = 0; k < points; ++k) moisPoints[k] = pj::moisDuPoint(k, s.mois);
  pj::courbeDeterministe(s, h, courbes + kPointsMax);
  const auto mc = pj::simulerMonteCarlo(s, h, chemins, graine, travail, courbes + 2 * kPointsMax,
                                        courbes + 3 * kPointsMax, courbes + 4 * kPointsMax);
  const double valeurs[] = {static_cast<double>(p.mois), p.capitalNominal, p.capitalReel, p.ecart,
                            static_cast<double>(p.pourcentageAtteint), p.mensualiteRequise, p.effortSupplementaire,
                            static_cast<double>(p.moisPourCible), p.renteNominale, p.renteReelle, p.soldeBudget,
                            p.echeanceDepassee ? 1.0 : 0.0, p.cibleAtteinte ? 1.0 : 0.0, mc.probabilite};
  for (int k = 0; k < 14; ++k) sorties[k] = valeurs[k];
  return points;
}

}  // extern "C"
