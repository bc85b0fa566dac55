// Point d'entrée WebAssembly du moteur de projection (ni libc ni import).
// Mémoire d'échange statique, décrite ici et relue par interface/projection/noyau.ts :
//   entrees[14] : capitalCible, capitalActuel, budgetMensuel, revenusGarantis, renteVisee, mois,
//                 moisRetraite, finFixe, rendementAnnuel, inflationAnnuelle, volatiliteAnnuelle,
//                 chemins, graine, nombreVersements
//   versements[kVersementsMax] : versement nominal prévu des mois 1, 2…
//   sorties[26] : mois, capitalNominal, capitalReel, ecart, pourcentageAtteint, effortCible,
//                 moisPourCible, retraitMensuel, renteReelle, renteNominale, capitalRequis,
//                 capitalRequisRente, effortDurer, moisEpuisement, retardPourDurer, soldeMensuel,
//                 capitalFinalReel, echeanceDepassee, cibleAtteinte, dure, chemins, atteints,
//                 durables, epuisementP10, epuisementP50, effortProbable (26 valeurs)
//   courbes[9 × kPointsMax] : moisPoints, courbe, courbeReelle, p10, p50, p90, p10Reel, p50Reel, p90Reel
// nkp_projeter() rend le nombre de points, ou : −1 entrées hors limites, −2 horizon au-delà de
// 100 ans, −3 retraite hors de 0 à 100 ans (mêmes contrôles que la commande de l'hôte).
#include "projection/mathematiques.h"
#include "projection/monte_carlo.h"
#include "projection/projection.h"

namespace {

namespace pj = nakori::projection;

constexpr int kCheminsMaxWasm = 10000;  // 10 000 × (kPointsMax + 1) doubles : 18 Mio
constexpr int kSorties = 26;

double entrees[14];
double versements[pj::kVersementsMax];
double sorties[kSorties];
double courbes[9 * pj::kPointsMax];
double travail[kCheminsMaxWasm * (pj::kPointsMax + 1)];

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
__attribute__((export_name("nkp_versements"))) double* nkp_versements() { return versements; }
__attribute__((export_name("nkp_sorties"))) double* nkp_sorties() { return sorties; }
__attribute__((export_name("nkp_courbes"))) double* nkp_courbes() { return courbes; }
__attribute__((export_name("nkp_points_max"))) int nkp_points_max() { return pj::kPointsMax; }
__attribute__((export_name("nkp_versements_max"))) int nkp_versements_max() { return pj::kVersementsMax; }

__attribute__((export_name("nkp_mois_entre"))) int nkp_mois_entre(int jr, int mr, int ar, int jc, int mc, int ac) {
  return pj::moisEntre(jr, mr, ar, jc, mc, ac);
}

__attribute__((export_name("nkp_date_valide"))) int nkp_date_valide(int j, int m, int a) {
  return pj::dateValide(j, m, a) ? 1 : 0;
}

__attribute__((export_name("nkp_projeter"))) int nkp_projeter() {
  pj::Situation s;
  s.capitalCible = entrees[0];
  s.capitalActuel = entrees[1];
  s.budgetMensuel = entrees[2];
  s.revenusGarantis = entrees[3];
  s.renteVisee = entrees[4];
  const double mois = pj::plancher(entrees[5]);
  if (mois > pj::kMoisMax) return -2;
  s.mois = mois < -1 ? -1 : static_cast<int>(mois);
  const double retraite = pj::plancher(entrees[6]);
  if (!(retraite >= 0 && retraite <= pj::kMoisRetraiteMax)) return -3;
  s.moisRetraite = static_cast<int>(retraite);
  s.finFixe = entrees[7] != 0;
  pj::Hypotheses h;
  h.rendementAnnuel = entrees[8];
  h.inflationAnnuelle = entrees[9];
  h.volatiliteAnnuelle = entrees[10];
  const double chemins = entrees[11];
  const auto graine = static_cast<unsigned long long>(entrees[12]);
  const double nombre = entrees[13];
  if (!(chemins >= 1 && chemins <= kCheminsMaxWasm) || !(nombre >= 0 && nombre <= pj::kVersementsMax)) return -1;
  s.versements = versements;
  s.nombreVersements = static_cast<int>(nombre);
  if (!pj::situationValide(s, h)) return -1;

  const auto p = pj::projeter(s, h);
  int moisPoints[pj::kPointsMax];
  const int points = pj::moisDesPoints(s.mois, s.moisRetraite, moisPoints);
  for (int k = 0; k < points; ++k) courbes[k] = moisPoints[k];
  double* c = courbes + pj::kPointsMax;
  pj::courbeDeterministe(s, h, c, c + pj::kPointsMax);
  const pj::CentilesMonteCarlo centiles{c + 2 * pj::kPointsMax, c + 3 * pj::kPointsMax, c + 4 * pj::kPointsMax,
                                        c + 5 * pj::kPointsMax, c + 6 * pj::kPointsMax, c + 7 * pj::kPointsMax};
  const auto mc = pj::simulerMonteCarlo(s, h, static_cast<int>(chemins), graine, travail, centiles);
  const double valeurs[kSorties] = {
      static_cast<double>(p.mois), p.capitalNominal, p.capitalReel, p.ecart,
      static_cast<double>(p.pourcentageAtteint), p.effortCible, static_cast<double>(p.moisPourCible),
      p.retraitMensuel, p.renteReelle, p.renteNominale, p.capitalRequis, p.capitalRequisRente, p.effortDurer,
      static_cast<double>(p.moisEpuisement), static_cast<double>(p.retardPourDurer), p.soldeMensuel,
      p.capitalFinalReel, p.echeanceDepassee ? 1.0 : 0.0, p.cibleAtteinte ? 1.0 : 0.0, p.dure ? 1.0 : 0.0,
      static_cast<double>(mc.chemins), static_cast<double>(mc.atteints), static_cast<double>(mc.durables),
      static_cast<double>(mc.epuisementP10), static_cast<double>(mc.epuisementP50), mc.effortProbable};
  for (int k = 0; k < kSorties; ++k) sorties[k] = valeurs[k];
  return points;
}

}  // extern "C"
