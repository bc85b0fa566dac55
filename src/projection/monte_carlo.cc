/*
 * Simulates every path with the monthly walk of parcours.h, drawing one return per year from a
 * single Hasard stream, so the same seed and path count give the same results. Path k writes its
 * capital at each curve point into travail[point·chemins + k], so each point's values are
 * contiguous; exhaustion months and efforts follow as two more rows of chemins doubles.
 * Percentiles are then taken by in-place quick selection, which reorders those rows.
 */
#include "projection/monte_carlo.h"

#include "projection/hasard.h"
#include "projection/mathematiques.h"
#include "projection/parcours.h"

namespace nakori::projection {

namespace {

void echanger(double& a, double& b) {
  const double t = a;
  a = b;
  b = t;
}

// Sélection rapide (pivot médian de trois) : v[k] prend sa place du tri, v[debut..k) ≤ v[k] ≤ v(k..fin).
void selectionner(double* v, int debut, int fin, int k) {
  while (fin - debut > 1) {
    const int milieu = debut + (fin - debut) / 2;
    if (v[milieu] < v[debut]) echanger(v[milieu], v[debut]);
    if (v[fin - 1] < v[debut]) echanger(v[fin - 1], v[debut]);
    if (v[fin - 1] < v[milieu]) echanger(v[fin - 1], v[milieu]);
    const double pivot = v[milieu];
    int a = debut, b = fin - 1;
    while (a <= b) {
      while (v[a] < pivot) ++a;
      while (v[b] > pivot) --b;
      if (a <= b) echanger(v[a++], v[b--]);
    }
    if (k <= b) fin = b + 1;
    else if (k >= a) debut = a;
    else return;
  }
}

// Nearest-rank index ⌈p·n⌉ − 1, at least 0: with n = 10, p = 0.10, 0.50 and 0.90 give 0, 4 and 8.
int rang(double p, int n) {
  int r = static_cast<int>(plafond(p * n)) - 1;
  return r < 0 ? 0 : r;
}

// Called by parcourir once per simulated year; the reference makes all paths draw from one shared
// stream, in path order.
struct Tirage {
  Hasard& hasard;
  double moyenne, ecart;
  double operator()() { return moyenne + ecart * hasard.normale(); }
};

}  // namespace

ResultatMonteCarlo simulerMonteCarlo(const Situation& s, const Hypotheses& h, int chemins, uint64_t graine,
                                     double* travail, const CentilesMonteCarlo& sortie) {
  ResultatMonteCarlo r;
  if (chemins <= 0 || chemins > kCheminsMax || !situationValide(s, h)) return r;
  const int n = s.mois > 0 ? s.mois : 0;
  const int m = s.moisRetraite;
  int points[kPointsMax];
  const int nombre = moisDesPoints(n, m, points);
  const Cadre c(s, h);
  r.points = nombre;
  r.chemins = chemins;
  // travail[point·chemins + chemin] ; après les points, le mois d'épuisement de chaque chemin
  double* epuisements = travail + nombre * chemins;
  double* efforts = epuisements + chemins;
  Hasard hasard(graine);
  Tirage tirage{hasard, h.rendementAnnuel, h.volatiliteAnnuelle};
  for (int k = 0; k < chemins; ++k) {
    // Offset k with stride chemins puts this path in column k of every point row.
    const Trajet t = parcourir(s, c, n, m, tirage, points, nombre, travail + k, chemins);
    if (cibleAtteinte(t.capitalCible / c.deflateur[n], s.capitalCible)) ++r.atteints;
    if (t.epuisement == kJamais) ++r.durables;
    // Lasting paths store m + 1 so they sort after every real exhaustion month 1..m; the mois
    // lambda below turns them back into kJamais.
    epuisements[k] = t.epuisement == kJamais ? m + 1 : t.epuisement;
    efforts[k] = effortPourDurer(t);
  }
  const int kVise = rang(kProbabiliteVisee, chemins);
  selectionner(efforts, 0, chemins, kVise);
  r.effortProbable = effortEntier(efforts[kVise]);
  const int k10 = rang(0.10, chemins), k50 = rang(0.50, chemins), k90 = rang(0.90, chemins);
  for (int k = 0; k < nombre; ++k) {
    double* colonne = travail + k * chemins;
    // Selecting the median first leaves smaller values below k50 and larger above it, so P10 and
    // P90 only need selecting inside each half.
    selectionner(colonne, 0, chemins, k50);
    selectionner(colonne, 0, k50, k10);
    selectionner(colonne, k50 + 1, chemins, k90);
    const double d = c.deflateur[points[k]];
    const double v[] = {colonne[k10], colonne[k50], colonne[k90]};
    double* nominaux[] = {sortie.p10, sortie.p50, sortie.p90};
    double* reels[] = {sortie.p10Reel, sortie.p50Reel, sortie.p90Reel};
    for (int j = 0; j < 3; ++j) {
      nominaux[j][k] = montant(v[j]);
      reels[j][k] = montant(v[j] / d);
    }
  }
  selectionner(epuisements, 0, chemins, k50);
  selectionner(epuisements, 0, k50, k10);
  const auto mois = [m](double e) { return e > m ? kJamais : static_cast<int>(e); };
  r.epuisementP10 = mois(epuisements[k10]);
  r.epuisementP50 = mois(epuisements[k50]);
  r.ok = true;
  return r;
}

}  // namespace nakori::projection
