#pragma once
// Un parcours mois par mois, accumulation puis retraite : le même pour la forme déterministe
// (rendement constant) et pour chaque chemin du Monte Carlo (un rendement tiré par année).
#include "projection/mathematiques.h"
#include "projection/projection.h"

namespace nakori::projection {

struct Cadre {
  double i = 0;        // taux mensuel moyen
  double pi = 0;       // inflation mensuelle
  double retrait = 0;  // W, monnaie d'aujourd'hui
  // deflateur[m] = (1 + π)^m, produit mois par mois ; retrait nominal du mois m = W·d(m).
  double deflateur[kMoisTotalMax + 1];
  double retraitsNominaux[kMoisTotalMax + 1];

  Cadre(const Situation& s, const Hypotheses& h) {
    i = tauxMensuel(h.rendementAnnuel);
    pi = inflationMensuelle(h.inflationAnnuelle);
    const double w = s.budgetMensuel - s.revenusGarantis;
    retrait = w > 0 ? w : 0;
    deflateur[0] = 1.0;
    retraitsNominaux[0] = retrait;
    for (int m = 1; m <= kMoisTotalMax; ++m) {
      deflateur[m] = deflateur[m - 1] * (1.0 + pi);
      retraitsNominaux[m] = retrait * deflateur[m];
    }
  }
};

struct Trajet {
  double capitalCible = 0;   // nominal à la fin de l'accumulation
  int epuisement = kJamais;  // mois de retraite où le capital s'épuise
  double capitalFinal = 0;   // nominal à la fin de la retraite (0 s'il est épuisé)
  // Le parcours est affine en un versement E ajouté chaque mois de l'épargne : capital à la
  // date cible = capitalCible + E·parVersement. Le capital dure ssi le capital à la date cible
  // est ≥ capitalDurable (nominal ; −∞ sans retraite).
  double parVersement = 0;
  double capitalDurable = -kMontantMax;
};

// Versement mensuel ajouté qui fait durer ce trajet : 0 s'il dure déjà, +∞ sans mois d'épargne.
inline double effortPourDurer(const Trajet& t) {
  const double manque = t.capitalDurable - t.capitalCible;
  if (manque <= 0) return 0;
  return t.parVersement > 0 ? manque / t.parVersement : __builtin_inf();
}

inline double versementDuMois(const Situation& s, int m) {
  return m >= 1 && m <= s.nombreVersements ? s.versements[m - 1] : 0.0;
}

// `rendement()` est appelé au début de chaque année (mois 1, 13, 25…). `points` : mois
// croissants où le capital nominal est écrit dans `sortie[k·pas]` (nuls : rien n'est écrit).
// Deux boucles (épargne, retraite) et un compte à rebours de l'année : rien d'autre par mois
// qu'une multiplication, une addition et, à la retraite, la comparaison de l'épuisement.
template <class Rendement>
Trajet parcourir(const Situation& s, const Cadre& c, int n, int m, Rendement&& rendement, const int* points,
                 int nombrePoints, double* sortie, int pas) {
  Trajet t;
  double capital = s.capitalActuel;
  double facteur = 1.0 + c.i;
  double inverse = 1.0 / facteur;
  int k = 0;
  int resteAnnee = 0;
  const auto nouvelleAnnee = [&] {
    if (resteAnnee == 0) {
      double r = rendement();
      if (r < -1.0) r = -1.0;
      facteur = 1.0 + r / 12.0;  // au moins 11/12 : jamais nul
      inverse = 1.0 / facteur;
      resteAnnee = 12;
    }
    --resteAnnee;
  };
  const auto noter = [&](int mois) {
    while (k < nombrePoints && points[k] == mois) sortie[pas * k++] = capital;
  };
  noter(0);
  const int versements = n < s.nombreVersements ? n : s.nombreVersements;
  double parVersement = 0;
  for (int mois = 1; mois <= n; ++mois) {
    nouvelleAnnee();
    capital = capital * facteur + (mois <= versements ? s.versements[mois - 1] : 0.0);
    parVersement = parVersement * facteur + 1.0;
    noter(mois);
  }
  t.capitalCible = capital;
  t.parVersement = parVersement;
  // Retraite : capital au mois j = C·P(j) − Σ W(t)·P(j)/P(t), P produit des facteurs ; il n'est
  // pas épuisé (≥ −0,5) ssi C ≥ Σ W(t)/P(t) − 0,5/P(j). `durable` : le plus grand de ces seuils.
  const double* retrait = c.retraitsNominaux;
  double inverseCumule = 1.0, actualises = 0, durable = -kMontantMax;
  for (int mois = n + 1; mois <= n + m; ++mois) {
    nouvelleAnnee();
    inverseCumule *= inverse;
    actualises += retrait[mois] * inverseCumule;
    const double seuil = actualises - 0.5 * inverseCumule;
    if (seuil > durable) durable = seuil;
    if (t.epuisement == kJamais) {
      capital = capital * facteur - retrait[mois];
      if (epuise(capital)) {
        t.epuisement = mois - n;
        capital = 0;
      }
    }
    noter(mois);
  }
  t.capitalDurable = durable;
  t.capitalFinal = capital;
  return t;
}

}  // namespace nakori::projection
