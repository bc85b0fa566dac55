#pragma once
// Fonctions mathématiques du moteur de projection, sans bibliothèque standard.
// Les mêmes sources servent à l'hôte et au noyau WebAssembly : mêmes opérations
// IEEE 754 dans le même ordre, donc les mêmes chiffres des deux côtés (les libm
// de glibc et du navigateur peuvent différer au dernier bit).
//   exponentielle : x = k·ln2 + r, |r| ≤ ln2/2, série de Taylor jusqu'à r^14, puis × 2^k.
//   logarithme    : x = m·2^e, m ∈ [√½, √2), s = (m−1)/(m+1), ln m = 2·(s + s³/3 + … + s²³/23).
// Erreur relative de l'ordre de 1e-15 sur le domaine utile (taux, durées, montants).

namespace nakori::projection {

double racineCarree(double x);   // instruction exacte (sqrtsd / f64.sqrt)
double plancher(double x);
double plafond(double x);
double exponentielle(double x);  // 0 sous −745, +inf au-dessus de 709,78
double logarithme(double x);     // x ≤ 0 : NaN (−inf pour 0)
double puissance(double base, double exposant);  // base > 0 ; base = 0 → 0
// ln(1 + x) et e^x − 1 exacts pour |x| petit (taux de 1e-12 : ln(1 + x) seul perd tout) :
// astuces de Goldberg et de Kahan, u = 1 + x (ou e^x) arrondi puis corrigé par x / (u − 1).
double logarithme1p(double x);   // x ≤ −1 : NaN (−inf pour −1)
double exponentielle1m(double x);
// (1 + taux)^mois par logarithme1p : exact pour les petits taux.
double croissance(double taux, double mois);

// Arrondi des montants : au plus proche, moitiés vers le haut (−2,5 → −2).
double arrondirMontant(double x);

}  // namespace nakori::projection
