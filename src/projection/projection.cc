#include "projection/projection.h"

#include "projection/mathematiques.h"

namespace nakori::projection {

double tauxMensuel(double rendementAnnuel) { return rendementAnnuel / 12.0; }

double facteurInflation(double inflationAnnuelle, int mois) {
  return mois <= 0 ? 1.0 : puissance(1.0 + inflationAnnuelle, mois / 12.0);
}

double valeurAcquise(double capital, double versement, double i, int n) {
  if (n <= 0) return capital;
  if (i == 0) return capital + versement * n;
  const double q = puissance(1.0 + i, n);
  return capital * q + versement * (q - 1.0) / i;
}

double versementPourCible(double capital, double cible, double i, int n) {
  if (n <= 0) return 0;
  const double manque = i == 0 ? cible - capital : cible - capital * puissance(1.0 + i, n);
  if (manque <= 0) return 0;
  if (i == 0) return manque / n;
  return manque * i / (puissance(1.0 + i, n) - 1.0);
}

double moisPourCible(double capital, double versement, double i, double cible) {
  if (capital >= cible) return 0;
  if (i == 0) return versement > 0 ? (cible - capital) / versement : kJamais;
  const double numerateur = cible * i + versement;
  const double denominateur = capital * i + versement;
  if (denominateur <= 0 || numerateur / denominateur <= 0 || i <= -1) return kJamais;
  const double n = logarithme(numerateur / denominateur) / logarithme(1.0 + i);
  return n > 0 ? n : kJamais;
}

double renteSoutenable(double capital, double i, int m) {
  if (m <= 0 || capital <= 0) return 0;
  if (i == 0) return capital / m;
  return capital * i / (1.0 - puissance(1.0 + i, -m));
}

int moisEntre(int jourRef, int moisRef, int anneeRef, int jourCible, int moisCible, int anneeCible) {
  int n = (anneeCible - anneeRef) * 12 + (moisCible - moisRef);
  if (n > 0 && jourCible < jourRef) n -= 1;
  if (n < 0 && jourCible > jourRef) n += 1;
  return n;
}

Projection projeter(const Situation& s, const Hypotheses& h) {
  Projection p;
  const double i = tauxMensuel(h.rendementAnnuel);
  const int n = s.mois > 0 ? s.mois : 0;
  p.mois = n;
  p.echeanceDepassee = s.mois <= 0;
  const double nominal = valeurAcquise(s.capitalActuel, s.epargneMensuelle, i, n);
  const double inflation = facteurInflation(h.inflationAnnuelle, n);
  p.capitalNominal = arrondirMontant(nominal);
  p.capitalReel = arrondirMontant(nominal / inflation);
  p.ecart = s.capitalCible > nominal ? arrondirMontant(s.capitalCible - nominal) : 0;
  p.cibleAtteinte = nominal >= s.capitalCible;
  p.pourcentageAtteint = s.capitalCible > 0 ? static_cast<int>(arrondirMontant(100.0 * nominal / s.capitalCible)) : 100;
  if (!p.echeanceDepassee) {
    const double requise = versementPourCible(s.capitalActuel, s.capitalCible, i, n);
    p.mensualiteRequise = arrondirMontant(requise);
    p.effortSupplementaire = requise > s.epargneMensuelle ? arrondirMontant(requise - s.epargneMensuelle) : 0;
  }
  const double nPourCible = moisPourCible(s.capitalActuel, s.epargneMensuelle, i, s.capitalCible);
  p.moisPourCible = nPourCible < 0 ? kJamais : static_cast<int>(plafond(nPourCible - 1e-9));
  const double rente = renteSoutenable(nominal, i, h.dureeRetraiteAnnees * 12);
  p.renteNominale = arrondirMontant(rente);
  p.renteReelle = arrondirMontant(rente / inflation);
  p.soldeBudget = arrondirMontant(rente / inflation + s.revenusPassifsMensuels - s.budgetMensuel);
  return p;
}

int nombrePoints(int mois) {
  if (mois <= 0) return 1;
  return mois / 12 + 1 + (mois % 12 != 0 ? 1 : 0);
}

int moisDuPoint(int point, int mois) {
  const int m = point * 12;
  return m < mois ? m : (mois > 0 ? mois : 0);
}

void courbeDeterministe(const Situation& s, const Hypotheses& h, double* sortie) {
  const double i = tauxMensuel(h.rendementAnnuel);
  const int points = nombrePoints(s.mois);
  for (int k = 0; k < points; ++k)
    sortie[k] = arrondirMontant(valeurAcquise(s.capitalActuel, s.epargneMensuelle, i, moisDuPoint(k, s.mois)));
}

}  // namespace nakori::projection
