#pragma once
// Projection retraite en formes fermées (sans E/S, sans bibliothèque standard).
//
// Conventions (celles des fonctions VC, VPM et NPM d'un tableur, type = 0) :
// - taux mensuel i = rendement annuel / 12 (taux nominal capitalisé chaque mois) ;
// - versements en fin de mois ; n = mois entiers jusqu'à la date cible ;
// - la cible est comparée au capital nominal à la date cible ;
// - capital réel = nominal / (1 + inflation)^(n/12), en monnaie d'aujourd'hui.
//
// Formules (q = (1+i)^n) :
//   valeur acquise   VA  = C0·q + E·(q − 1)/i                   (i = 0 : C0 + E·n)
//   versement requis E*  = (K − C0·q)·i/(q − 1), au moins 0      (i = 0 : (K − C0)/n)
//   mois pour cible  N   = ln((K·i + E)/(C0·i + E)) / ln(1 + i), arrondi au mois supérieur
//                          (i = 0 : (K − C0)/E ; jamais si l'argument du ln ≤ 0 ou E = 0 sans rendement)
//   rente soutenable R   = C·i/(1 − (1+i)^−m) sur m mois, versée en fin de mois jusqu'à épuisement
//                          (i = 0 : C/m)
// Montants rendus en unités entières : arrondi au plus proche, moitiés vers le haut
// (arrondirMontant), appliqué une seule fois, sur les résultats.

namespace nakori::projection {

struct Hypotheses {
  double rendementAnnuel = 0.05;    // 0,05 = 5 % par an
  double inflationAnnuelle = 0.03;
  double volatiliteAnnuelle = 0.10; // écart type du rendement annuel (Monte Carlo)
  int dureeRetraiteAnnees = 20;     // durée de versement de la rente
};

struct Situation {
  double capitalCible = 0;
  double capitalActuel = 0;
  double epargneMensuelle = 0;
  double revenusPassifsMensuels = 0;
  double budgetMensuel = 0;
  int mois = 0;  // mois entiers jusqu'à la date cible ; ≤ 0 : échéance passée
};

inline constexpr int kJamais = -1;

struct Projection {
  int mois = 0;
  double capitalNominal = 0;
  double capitalReel = 0;
  double ecart = 0;                 // cible − nominal, au moins 0
  int pourcentageAtteint = 0;       // nominal / cible, en %, arrondi
  double mensualiteRequise = 0;     // épargne mensuelle totale qui atteint la cible
  double effortSupplementaire = 0;  // mensualité requise − épargne actuelle, au moins 0
  int moisPourCible = 0;            // au rythme actuel ; kJamais si jamais
  double renteNominale = 0;         // rente soutenable, en monnaie de la date cible
  double renteReelle = 0;           // la même en monnaie d'aujourd'hui
  double soldeBudget = 0;           // rente réelle + revenus passifs − budget mensuel
  bool echeanceDepassee = false;
  bool cibleAtteinte = false;
};

// Formes fermées, non arrondies (i : taux mensuel, n et m : mois).
double valeurAcquise(double capital, double versement, double i, int n);
double versementPourCible(double capital, double cible, double i, int n);
double moisPourCible(double capital, double versement, double i, double cible);  // < 0 : jamais
double renteSoutenable(double capital, double i, int m);

double tauxMensuel(double rendementAnnuel);
double facteurInflation(double inflationAnnuelle, int mois);

// Mois entiers de la date de référence à la date cible (jour de la cible non encore
// atteint : mois non compté) ; négatif si la cible est passée.
int moisEntre(int jourRef, int moisRef, int anneeRef, int jourCible, int moisCible, int anneeCible);

Projection projeter(const Situation& s, const Hypotheses& h);

// Points annuels des courbes : mois 0, 12, 24… et le mois final s'il n'est pas multiple de 12.
int nombrePoints(int mois);
int moisDuPoint(int point, int mois);

// Capital nominal déterministe à chaque point, arrondi ; `sortie` a nombrePoints(s.mois) places.
void courbeDeterministe(const Situation& s, const Hypotheses& h, double* sortie);

}  // namespace nakori::projection
