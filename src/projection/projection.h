#pragma once
// Projection retraite en deux phases, sans E/S ni bibliothèque standard.
//
// Conventions :
// - taux mensuel i = rendement annuel / 12 (taux nominal capitalisé chaque mois : VC, VPM et NPM
//   d'un tableur, type = 0) ; inflation mensuelle π = (1 + inflation annuelle)^(1/12) − 1 ;
// - déflateur d(m) = (1 + π)^m, produit mois par mois ; « monnaie d'aujourd'hui » = nominal / d(m) ;
// - mois 1 = premier mois à venir ; rendement, versements et retraits en fin de mois ; le mois m va
//   d'aujourd'hui + (m − 1) mois à aujourd'hui + m mois (même jour du mois), exclu : un versement
//   daté dans ce mois est crédité à sa fin (le 15/06/2027 vu du 14/12/2026 : mois 7, 07/2027) ;
// - accumulation, mois 1..n : C ← C·(1 + i) + v(m), v = versements nominaux prévus (contrats ou
//   somme saisie, non indexés) ;
// - retraite, mois n+1..n+M : C ← C·(1 + i) − W·d(m), W = budget − revenus garantis, en monnaie
//   d'aujourd'hui, au moins 0 : dépenses et revenus indexés sur l'inflation ;
// - cible, budget, rente visée et revenus garantis sont en monnaie d'aujourd'hui ;
// - une seule règle, pour la forme déterministe comme pour chaque chemin simulé : cible atteinte
//   quand le capital réel arrondi à l'unité ≥ cible ; capital épuisé au premier mois où le capital
//   arrondi à l'unité devient négatif.
//
// Formes fermées (q = (1+i)^n, s = (q − 1)/i, taux réel r = (i − π)/(1 + π)) :
//   valeur acquise       VA = C0·q + E·s                                (i = 0 : C0 + E·n)
//   versement requis     E* = (K − C0·q)/s, au moins 0                   (i = 0 : (K − C0)/n)
//   mois pour cible      N  = ln((K·i + E)/(C0·i + E)) / ln(1 + i)       (i = 0 : (K − C0)/E)
//   rente indexée        R  = C_réel·r / (1 − (1 + r)^−M)                (r = 0 : C_réel/M)
//   capital requis       K  = W·(1 − (1 + r)^−M)/r, en monnaie d'aujourd'hui
// Effort pour que l'argent dure : le parcours est affine en un versement E ajouté chaque mois de
// l'épargne (capital à la cible A + E·S) et le capital dure ssi le capital à la cible dépasse un
// seuil L (parcours.h) : E = (L − A)/S, arrondi au franc, pour la forme déterministe
// comme pour chaque chemin ; l'effort « probable » est le centile 80 des E des chemins.
// Cible manquée : pourcentage tronqué à 99 au plus, effort d'au moins 1 franc.
// Monte Carlo (monte_carlo.h) : par chemin, un rendement annuel R tiré de la loi normale
// N(rendement, volatilité) pour chaque année (mois 1, 13, 25…), plancher −100 %, appliqué aux
// douze mois au taux mensuel R/12 ; inflation et retraits restent ceux de la forme déterministe.
// Puissances par ln(1 + x) et e^x − 1 (mathematiques.h) : exactes pour les petits taux.
// Montants rendus entiers (arrondi au plus proche, moitiés vers le haut) et bornés à ±kMontantMax,
// pourcentage borné à kPourcentageMax : mêmes valeurs en natif et en WebAssembly.

namespace nakori::projection {

inline constexpr int kJamais = -1;
inline constexpr int kMoisMax = 1200;          // accumulation : 100 ans
inline constexpr int kMoisRetraiteMax = 1200;  // retraite : 100 ans (de 16 à 110 ans : 94 ans au plus)
inline constexpr int kRetardMax = 240;         // départ repoussé de 20 ans au plus
inline constexpr int kVersementsMax = kMoisMax + kRetardMax;
inline constexpr int kMoisTotalMax = kVersementsMax + kMoisRetraiteMax;
inline constexpr int kPointsMax = kMoisTotalMax / 12 + 3;
inline constexpr double kMontantMax = 9223372036854774784.0;  // plus grand double sous 2^63
inline constexpr int kPourcentageMax = 100000;

struct Hypotheses {
  double rendementAnnuel = 0.05;    // 0,05 = 5 % par an
  double inflationAnnuelle = 0.03;
  double volatiliteAnnuelle = 0.10; // écart type du rendement annuel (Monte Carlo)
};

struct Situation {
  double capitalCible = 0;   // monnaie d'aujourd'hui
  double capitalActuel = 0;  // déjà constitué, compté une fois
  // Versement nominal prévu du mois m (1..) : versements[m − 1] ; au-delà, rien.
  const double* versements = nullptr;
  int nombreVersements = 0;
  double budgetMensuel = 0;     // dépenses de la retraite, monnaie d'aujourd'hui
  double revenusGarantis = 0;   // pension et revenus sûrs, monnaie d'aujourd'hui
  double renteVisee = 0;        // revenu mensuel visé, monnaie d'aujourd'hui
  int mois = 0;                 // mois entiers jusqu'à la date cible ; < 0 : passée, 0 : moins d'un mois
  int moisRetraite = 0;         // durée de la retraite
  bool finFixe = false;         // fin à date fixe (âge) : partir plus tard raccourcit la retraite
};

struct Projection {
  int mois = 0;
  double capitalNominal = 0;
  double capitalReel = 0;
  double ecart = 0;                 // cible − réel, au moins 0
  int pourcentageAtteint = 0;       // réel / cible, en % ; 99 au plus si la cible est manquée
  double effortCible = 0;           // versement mensuel constant à ajouter pour la cible
  int moisPourCible = 0;            // au rythme prévu ; kJamais au-delà de 100 ans
  double retraitMensuel = 0;        // W
  double renteReelle = 0;           // rente indexée que le capital soutient, monnaie d'aujourd'hui
  double renteNominale = 0;         // la même au premier mois de la retraite, en monnaie de ce mois
  double capitalRequis = 0;         // capital réel qui finance W sur la retraite
  double capitalRequisRente = 0;    // capital réel qui finance la rente visée moins les revenus garantis
  double effortDurer = 0;           // versement mensuel constant à ajouter pour que le capital dure
  int moisEpuisement = kJamais;     // mois de retraite à l'épuisement ; kJamais : il dure
  int retardPourDurer = 0;          // mois de départ en plus qui le font durer ; kJamais au-delà de 20 ans
  double soldeMensuel = 0;          // rente réelle + revenus garantis − budget
  double capitalFinalReel = 0;      // à la fin de la retraite
  bool echeanceDepassee = false;
  bool cibleAtteinte = false;
  bool dure = false;
};

// Formes fermées, non arrondies (i : taux mensuel, n et m : mois).
double valeurAcquise(double capital, double versement, double i, int n);
double versementPourCible(double capital, double cible, double i, int n);
double moisPourCible(double capital, double versement, double i, double cible);  // < 0 : jamais
double facteurVersements(double i, int n);                 // s = (q − 1)/i
double facteurRente(double r, int m);                      // (1 − (1 + r)^−m)/r
double renteSoutenable(double capital, double r, int m);   // C·r/(1 − (1 + r)^−m)

double tauxMensuel(double rendementAnnuel);
double inflationMensuelle(double inflationAnnuelle);
double tauxReel(double i, double inflationMensuelle);

// Montant entier borné ; pourcentage borné.
double montant(double x);
int pourcentage(double valeur, double cible);
// Versement requis en francs entiers (arrondi au plus proche, comme VPM) : au moins 1 s'il
// manque quelque chose, kMontantMax au-delà (+∞ compris).
double effortEntier(double e);

// Règles uniques de la cible et de l'épuisement (en ligne : appelées à chaque mois simulé).
// Cible : capital réel arrondi à l'unité ≥ cible. Épuisé : arrondi à l'unité négatif,
// floor(x + 0,5) < 0, soit x < −0,5.
inline bool cibleAtteinte(double capitalReel, double cible) { return __builtin_floor(capitalReel + 0.5) >= cible; }
inline bool epuise(double capital) { return capital < -0.5; }

// Mois entiers de la date de référence à la date cible (jour de la cible non encore atteint :
// mois non compté) ; date cible passée : négatif, au moins −1 même dans le mois en cours.
int moisEntre(int jourRef, int moisRef, int anneeRef, int jourCible, int moisCible, int anneeCible);

// Vrai si le jour existe dans le calendrier (années 1900 à 2100, comme les formulaires).
bool dateValide(int jour, int mois, int annee);

// Entrées dans leurs limites (mois, durée, versements, nombres finis).
bool situationValide(const Situation& s, const Hypotheses& h);

Projection projeter(const Situation& s, const Hypotheses& h);

// Points des courbes : mois 0, 12, 24…, la date cible et la fin de la retraite.
int moisDesPoints(int mois, int moisRetraite, int* sortie);

// Capital déterministe à chaque point, nominal et réel, arrondi ; kPointsMax places chacun.
void courbeDeterministe(const Situation& s, const Hypotheses& h, double* nominal, double* reel);

}  // namespace nakori::projection
