// Entrées du moteur pour un plan : horizon, durée de la retraite, versements prévus (contrats
// ou somme saisie), actifs comptés, et les variantes de « Ce qui change la réponse ». Pur.
// - Âge donné : la retraite va jusqu'à l'âge de fin (fin fixe : partir plus tard la raccourcit) ;
//   sinon elle dure le nombre d'années choisi.
// - Actif « à vendre » : sa valeur d'aujourd'hui, indexée sur l'inflation, versée à la date cible ;
//   les revenus du module 5 qui lui sont liés s'arrêtent à cette date (ventes-actifs.ts) ; vente
//   non comptée tant que le revenu qui s'arrête reste à choisir ;
//   actif « productif » : gardé ; ses revenus sont ceux du module 5 (déjà comptés) ; sans revenu
//   enregistré (revenus réinvestis), sa valeur rejoint le capital de départ.
import { moisEntre } from './calendrier';
import { VERSEMENTS_MAX, type DonneesPlan } from './donnees-plan';
import type { Hypotheses } from './hypotheses';
import type { DateCivile, EntreesProjection } from './noyau';
import { revenusArretes, ventesActifs } from './ventes-actifs';

export interface Variante {
  /** Points de pourcentage ajoutés. */
  rendement?: number;
  inflation?: number;
  /** Mois de départ en plus. */
  retard?: number;
  /** Facteur appliqué aux versements prévus. */
  epargne?: number;
}

export interface Cadrage {
  mois: number;
  moisRetraite: number;
  finFixe: boolean;
  /** Âge à la date cible (années), si l'âge est donné. */
  ageCible: number | null;
  /** Valeur des actifs comptés dans le capital (monnaie d'aujourd'hui). */
  actifsComptes: number;
  capitalDepart: number;
  /** Revenus garantis et incertains arrêtés par la vente d'actifs (par mois). */
  garantisArretes: number;
  incertainsArretes: number;
  /** Actifs à vendre dont le revenu qui s'arrête reste à choisir (vente non comptée). */
  ventesEnAttente: string[];
}

/** Borne du moteur (100 ans) : au-delà de l'âge (16 à 110 ans) et de la durée choisie (50 ans) : jamais atteinte. */
export const RETRAITE_MOIS_MAX = 1200;

type CadrageTemps = Omit<Cadrage, 'actifsComptes' | 'capitalDepart' | 'garantisArretes' | 'incertainsArretes' | 'ventesEnAttente'>;

export function cadrage(d: DonneesPlan, h: Hypotheses, aujourdhui: DateCivile, retard = 0): CadrageTemps {
  const base = d.dateCible ? moisEntre(aujourdhui, d.dateCible) : 0;
  const mois = base + retard;
  const n = Math.max(0, mois);
  if (h.ageActuel === null) {
    return { mois, moisRetraite: Math.min(RETRAITE_MOIS_MAX, h.dureeRetraite * 12), finFixe: false, ageCible: null };
  }
  const total = (h.ageFin - h.ageActuel) * 12 - n;
  return {
    mois,
    moisRetraite: Math.max(0, Math.min(RETRAITE_MOIS_MAX, total)),
    finFixe: true,
    ageCible: h.ageActuel + n / 12,
  };
}

export function entreesProjection(
  d: DonneesPlan,
  h: Hypotheses,
  aujourdhui: DateCivile,
  chemins: number,
  graine: number,
  v: Variante = {},
): { entrees: EntreesProjection; cadrage: Cadrage } {
  const c = cadrage(d, h, aujourdhui, v.retard ?? 0);
  const inflation = (h.inflation + (v.inflation ?? 0)) / 100;
  const facteur = v.epargne ?? 1;
  const base = h.epargneSaisie !== null ? new Array<number>(VERSEMENTS_MAX).fill(h.epargneSaisie) : d.versementsContrats;
  const versements = base.map((x) => x * facteur);
  let capital = d.capitalActuel;
  let actifsComptes = 0;
  const n = Math.max(0, c.mois);
  const ventes = ventesActifs(d, h);
  const attente = new Set(ventes.filter((v) => v.aPreciser).map((v) => v.actif.id));
  const arretes = revenusArretes(ventes);
  for (const a of d.actifs) {
    const usage = h.actifs[a.id];
    if (usage === 'revenu' && !a.revenuDejaCompte) {
      capital += a.valeur;
      actifsComptes += a.valeur;
    } else if (usage === 'vendre' && !attente.has(a.id)) {
      actifsComptes += a.valeur;
      if (n === 0) {
        capital += a.valeur;
      } else if (n <= VERSEMENTS_MAX) {
        while (versements.length < n) versements.push(0);
        versements[n - 1] = (versements[n - 1] ?? 0) + a.valeur * (1 + inflation) ** (n / 12);
      }
    }
  }
  return {
    entrees: {
      capitalCible: d.capitalCible,
      capitalActuel: capital,
      versements,
      budgetMensuel: d.budgetMensuel,
      revenusGarantis: Math.max(0, d.revenusGarantis - arretes.garantis),
      renteVisee: d.renteVisee,
      mois: c.mois,
      moisRetraite: c.moisRetraite,
      finFixe: c.finFixe,
      rendementAnnuel: (h.rendement + (v.rendement ?? 0)) / 100,
      inflationAnnuelle: inflation,
      volatiliteAnnuelle: h.volatilite / 100,
      chemins,
      graine,
    },
    cadrage: {
      ...c,
      actifsComptes,
      capitalDepart: capital,
      garantisArretes: arretes.garantis,
      incertainsArretes: arretes.incertains,
      ventesEnAttente: ventes.filter((v) => v.aPreciser).map((v) => v.actif.designation || v.actif.reference),
    },
  };
}
