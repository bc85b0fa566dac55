/*
 * Expresses the closed forms through logarithme1p and exponentielle1m, and provides rounding,
 * clamping, date and validation helpers. projeter runs the walk of parcours.h with a constant
 * return and derives each Projection field from that trajet and from the closed forms.
 * moisDesPoints fixes the curve months that courbeDeterministe and the Monte Carlo both write.
 * projeter may rerun the walk up to kRetardMax times to find the delay that makes the capital
 * last.
 */
#include "projection/projection.h"

#include "projection/mathematiques.h"
#include "projection/parcours.h"

namespace nakori::projection {

double tauxMensuel(double rendementAnnuel) { return rendementAnnuel / 12.0; }

double inflationMensuelle(double inflationAnnuelle) {
  // (1 + π)^(1/12) − 1 without pow: 3 % a year gives about 0.002466 a month.
  return exponentielle1m(logarithme1p(inflationAnnuelle) / 12.0);
}

// Equals (1 + i)/(1 + π) − 1, with one subtraction fewer.
double tauxReel(double i, double inflationMensuelle) { return (i - inflationMensuelle) / (1.0 + inflationMensuelle); }

double facteurVersements(double i, int n) {
  if (n <= 0) return 0;
  if (i == 0) return n;
  // ((1 + i)^n − 1)/i, computed through log1p so small rates keep their digits; i = 0 takes the
  // limit n.
  return exponentielle1m(n * logarithme1p(i)) / i;
}

double facteurRente(double r, int m) {
  if (m <= 0) return 0;
  if (r == 0) return m;
  // (1 − (1 + r)^−m)/r through expm1; r = 0 takes the limit m.
  return -exponentielle1m(-m * logarithme1p(r)) / r;
}

double valeurAcquise(double capital, double versement, double i, int n) {
  if (n <= 0) return capital;
  return capital * croissance(i, n) + versement * facteurVersements(i, n);
}

double versementPourCible(double capital, double cible, double i, int n) {
  if (n <= 0) return 0;
  const double manque = cible - capital * croissance(i, n);
  // Zero when growth alone already reaches the target.
  return manque <= 0 ? 0 : manque / facteurVersements(i, n);
}

double moisPourCible(double capital, double versement, double i, double cible) {
  if (capital >= cible) return 0;
  // At zero rate the path is linear; without a payment it never gets there.
  if (i == 0) return versement > 0 ? (cible - capital) / versement : kJamais;
  const double numerateur = cible * i + versement;
  const double denominateur = capital * i + versement;
  // The logarithm needs a positive ratio; the result is a fractional month count.
  if (denominateur <= 0 || numerateur / denominateur <= 0 || i <= -1) return kJamais;
  // ln(num/den) = ln(1 + (K − C0)·i/den) : exact pour les petits taux
  const double n = logarithme1p((cible - capital) * i / denominateur) / logarithme1p(i);
  return n > 0 ? n : kJamais;
}

double renteSoutenable(double capital, double r, int m) {
  if (m <= 0 || capital <= 0) return 0;
  return capital / facteurRente(r, m);
}

double montant(double x) {
  // NaN (x != x) becomes 0; clamping before rounding keeps arrondirMontant within range, and the
  // last test keeps the rounded value at or below the bound.
  if (x != x) return 0;
  if (x > kMontantMax) return kMontantMax;
  if (x < -kMontantMax) return -kMontantMax;
  const double a = arrondirMontant(x);
  return a > kMontantMax ? kMontantMax : a;
}

int pourcentage(double valeur, double cible) {
  // A target of zero or less counts as fully reached; NaN or a nonpositive ratio gives 0. Example:
  // 50 of 200 gives 25.
  if (cible <= 0) return 100;
  const double p = 100.0 * valeur / cible;
  if (p != p || p <= 0) return 0;
  if (p >= kPourcentageMax) return kPourcentageMax;
  return static_cast<int>(arrondirMontant(p));
}

double effortEntier(double e) {
  // The negated test also sends NaN to 0; a positive effort that rounds to 0 is raised to 1, e.g.
  // 0.3 gives 1.
  if (!(e > 0)) return 0;
  if (e >= kMontantMax) return kMontantMax;
  const double a = montant(e);
  return a < 1 ? 1 : a;
}

int moisEntre(int jourRef, int moisRef, int anneeRef, int jourCible, int moisCible, int anneeCible) {
  // Example: from 20/03/2025 to 10/05/2025, n = 2, reduced to 1 because the 10th comes before the
  // 20th; to 25/01/2025, n = −2 becomes −1.
  int n = (anneeCible - anneeRef) * 12 + (moisCible - moisRef);
  if (n > 0 && jourCible < jourRef) n -= 1;
  if (n < 0 && jourCible > jourRef) n += 1;
  // passée dans le mois en cours : −1, jamais 0 (0 : moins d'un mois à venir)
  if (n == 0 && (anneeCible * 12 + moisCible) * 32 + jourCible < (anneeRef * 12 + moisRef) * 32 + jourRef) n = -1;
  return n;
}

bool dateValide(int jour, int mois, int annee) {
  if (annee < 1900 || annee > 2100 || mois < 1 || mois > 12 || jour < 1) return false;
  const bool bissextile = (annee % 4 == 0 && annee % 100 != 0) || annee % 400 == 0;
  const int jours[] = {31, bissextile ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return jour <= jours[mois - 1];
}

namespace {

// NaN fails x == x; infinities make x − x NaN.
bool fini(double x) { return x == x && x - x == 0; }

// Rendement constant : la forme déterministe.
struct Constant {
  double r;
  double operator()() const { return r; }
};

Trajet deterministe(const Situation& s, const Cadre& c, const Hypotheses& h, int n, int m) {
  // With no points, the null output is never written.
  return parcourir(s, c, n, m, Constant{h.rendementAnnuel}, nullptr, 0, nullptr, 0);
}

}  // namespace

bool situationValide(const Situation& s, const Hypotheses& h) {
  // Negative s.mois is accepted (target date passed); rendement > −12 keeps the monthly rate above
  // −1.
  if (s.mois > kMoisMax || s.moisRetraite < 0 || s.moisRetraite > kMoisRetraiteMax) return false;
  if (s.nombreVersements < 0 || s.nombreVersements > kVersementsMax) return false;
  if (s.nombreVersements > 0 && s.versements == nullptr) return false;
  for (int k = 0; k < s.nombreVersements; ++k)
    if (!fini(s.versements[k])) return false;
  const double nombres[] = {s.capitalCible, s.capitalActuel, s.budgetMensuel, s.revenusGarantis, s.renteVisee,
                            h.rendementAnnuel, h.inflationAnnuelle, h.volatiliteAnnuelle};
  for (double x : nombres)
    if (!fini(x)) return false;
  return h.inflationAnnuelle > -1 && h.rendementAnnuel > -12 && h.volatiliteAnnuelle >= 0;
}

Projection projeter(const Situation& s, const Hypotheses& h) {
  Projection p;
  const Cadre c(s, h);
  // A passed target date counts as zero accumulation months.
  const int n = s.mois > 0 ? s.mois : 0;
  const int m = s.moisRetraite;
  p.mois = n;
  p.echeanceDepassee = s.mois < 0;
  p.retraitMensuel = montant(c.retrait);

  const Trajet t = deterministe(s, c, h, n, m);
  const double reel = t.capitalCible / c.deflateur[n];
  p.capitalNominal = montant(t.capitalCible);
  p.capitalReel = montant(reel);
  p.cibleAtteinte = cibleAtteinte(reel, s.capitalCible);
  p.ecart = p.cibleAtteinte ? 0 : montant(s.capitalCible - reel);
  p.pourcentageAtteint = pourcentage(reel, s.capitalCible);
  // cible manquée : jamais « 100 % », le pourcentage est tronqué sous 100
  if (!p.cibleAtteinte && p.pourcentageAtteint >= 100) p.pourcentageAtteint = 99;
  p.moisEpuisement = t.epuisement;
  p.dure = t.epuisement == kJamais;
  p.capitalFinalReel = montant(t.capitalFinal / c.deflateur[n + m]);

  // Phase de retraite : rente indexée au taux réel, capitaux requis en monnaie d'aujourd'hui.
  const double r = tauxReel(c.i, c.pi);
  const double rente = renteSoutenable(reel, r, m);
  p.renteReelle = montant(rente);
  // Deflator of the first retirement month; with no retirement, that of the target month.
  p.renteNominale = montant(rente * c.deflateur[n + (m > 0 ? 1 : 0)]);
  const double requis = c.retrait * facteurRente(r, m);
  p.capitalRequis = montant(requis);
  const double netVise = s.renteVisee - s.revenusGarantis;
  p.capitalRequisRente = montant(netVise > 0 ? netVise * facteurRente(r, m) : 0);
  // Positive means the sustainable annuity plus guaranteed income exceeds the budget.
  p.soldeMensuel = montant(rente + s.revenusGarantis - s.budgetMensuel);

  // Efforts : versement constant ajouté aux versements prévus, de maintenant à la date cible ;
  // une cible manquée d'un franc demande au moins 1 franc par mois, jamais 0.
  const double sn = facteurVersements(c.i, n);
  // sn is zero with no accumulation month, and both efforts then keep their default of 0.
  if (sn > 0) {
    // A shortfall that disappears after rounding (target missed by under one unit) uses 0.5, which
    // effortEntier turns into 1.
    const double manqueCible = s.capitalCible * c.deflateur[n] - t.capitalCible;
    p.effortCible = p.cibleAtteinte ? 0 : effortEntier(manqueCible > 0 ? manqueCible / sn : 0.5);
    // même règle que l'épuisement, par le seuil exact du parcours
    p.effortDurer = p.dure ? 0 : effortEntier(effortPourDurer(t));
  }

  // Au rythme prévu : premier mois où le capital réel atteint la cible.
  p.moisPourCible = kJamais;
  {
    double capital = s.capitalActuel;
    const double facteur = 1.0 + c.i;
    // Month 0 tests the current capital; payments come from versementDuMois, so months past the
    // planned ones add nothing.
    for (int mois = 0; mois <= kMoisMax; ++mois) {
      if (mois > 0) capital = capital * facteur + versementDuMois(s, mois);
      if (cibleAtteinte(capital / c.deflateur[mois], s.capitalCible)) {
        p.moisPourCible = mois;
        break;
      }
    }
  }

  // Départ repoussé : versements prévus poursuivis, retraite raccourcie si sa fin est fixe.
  p.retardPourDurer = p.dure ? 0 : kJamais;
  // Each retry keeps the planned payments for d more months; with a fixed end the retirement
  // shrinks, and none left counts as lasting.
  for (int d = 1; !p.dure && d <= kRetardMax && n + d <= kVersementsMax; ++d) {
    const int duree = s.finFixe ? m - d : m;
    if (duree <= 0 || deterministe(s, c, h, n + d, duree).epuisement == kJamais) {
      p.retardPourDurer = d;
      break;
    }
  }
  return p;
}

int moisDesPoints(int mois, int moisRetraite, int* sortie) {
  // Example: mois = 30, moisRetraite = 40 gives 0, 12, 24, 30, 36, 48, 60, 70, with the target
  // month inserted in order before the first later multiple of 12.
  const int n = mois > 0 ? mois : 0;
  const int total = n + (moisRetraite > 0 ? moisRetraite : 0);
  int k = 0;
  for (int m = 0; m < total; m += 12) {
    if (m > n && (k == 0 || sortie[k - 1] < n)) sortie[k++] = n;
    sortie[k++] = m;
  }
  // Adds the target month when no multiple of 12 came after it; with total = 0 this alone gives
  // the single point 0.
  if (k == 0 || (sortie[k - 1] < n)) sortie[k++] = n;
  if (sortie[k - 1] < total) sortie[k++] = total;
  return k;
}

void courbeDeterministe(const Situation& s, const Hypotheses& h, double* nominal, double* reel) {
  const Cadre c(s, h);
  const int n = s.mois > 0 ? s.mois : 0;
  int points[kPointsMax];
  const int nombre = moisDesPoints(n, s.moisRetraite, points);
  parcourir(s, c, n, s.moisRetraite, Constant{h.rendementAnnuel}, points, nombre, nominal, 1);
  for (int k = 0; k < nombre; ++k) {
    // The real value is taken from the unrounded nominal, so it is computed before the nominal is
    // rounded in place.
    reel[k] = montant(nominal[k] / c.deflateur[points[k]]);
    nominal[k] = montant(nominal[k]);
  }
}

}  // namespace nakori::projection
