#include "projection/monte_carlo.h"

#include "projection/hasard.h"
#include "projection/mathematiques.h"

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

int rang(double p, int n) {
  int r = static_cast<int>(plafond(p * n)) - 1;
  return r < 0 ? 0 : r;
}

}  // namespace

ResultatMonteCarlo simulerMonteCarlo(const Situation& s, const Hypotheses& h, int chemins, uint64_t graine,
                                     double* travail, double* p10, double* p50, double* p90) {
  ResultatMonteCarlo r;
  if (chemins <= 0 || chemins > kCheminsMax) return r;
  const int n = s.mois > 0 ? s.mois : 0;
  const int points = nombrePoints(n);
  r.points = points;
  Hasard hasard(graine);
  int atteints = 0;
  for (int c = 0; c < chemins; ++c) {
    double capital = s.capitalActuel;
    double facteur = 1.0;
    travail[c] = capital;  // point 0, rangé par point : travail[point·chemins + chemin]
    int point = 1;
    for (int m = 0; m < n; ++m) {
      if (m % 12 == 0) {
        double rendement = h.rendementAnnuel + h.volatiliteAnnuelle * hasard.normale();
        if (rendement < -1.0) rendement = -1.0;
        facteur = 1.0 + rendement / 12.0;
      }
      capital = capital * facteur + s.epargneMensuelle;
      if (m + 1 == moisDuPoint(point, n)) travail[point++ * chemins + c] = capital;
    }
    if (capital >= s.capitalCible) ++atteints;
  }
  r.probabilite = static_cast<double>(atteints) / chemins;
  const int k10 = rang(0.10, chemins), k50 = rang(0.50, chemins), k90 = rang(0.90, chemins);
  for (int k = 0; k < points; ++k) {
    double* colonne = travail + k * chemins;
    selectionner(colonne, 0, chemins, k50);
    selectionner(colonne, 0, k50, k10);
    selectionner(colonne, k50 + 1, chemins, k90);
    p10[k] = arrondirMontant(colonne[k10]);
    p50[k] = arrondirMontant(colonne[k50]);
    p90[k] = arrondirMontant(colonne[k90]);
  }
  r.ok = true;
  return r;
}

}  // namespace nakori::projection
