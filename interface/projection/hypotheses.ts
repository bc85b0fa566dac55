// Hypothèses de la projection, gardées par appareil (« nakori-projection-hypotheses-v2 » ; la
// v1 est relue pour le rendement, l'inflation, la volatilité et l'épargne saisie).
import { lireJson, type StockageCleValeur } from '../stockage/cle-valeur';

export const CLE_HYPOTHESES = 'nakori-projection-hypotheses-v2';
export const CLE_HYPOTHESES_V1 = 'nakori-projection-hypotheses-v1';

/** Sort d'un actif du module 4 dans le capital de la retraite. */
export type UsageActif = 'garder' | 'vendre' | 'revenu';

export interface Hypotheses {
  /** En pour cent par an. */
  rendement: number;
  inflation: number;
  volatilite: number;
  /** Durée de la retraite en années, quand l'âge n'est pas donné. */
  dureeRetraite: number;
  /** Âge aujourd'hui ; null : inconnu (durée ci-dessus). */
  ageActuel: number | null;
  /** Âge jusqu'auquel l'argent doit durer, quand l'âge est donné. */
  ageFin: number;
  /** Épargne mensuelle saisie ; null : versements prévus des contrats. */
  epargneSaisie: number | null;
  /** Montants en monnaie de chaque année au lieu de la monnaie d'aujourd'hui. */
  nominal: boolean;
  /** Par id de fiche du module 4 ; absent : gardé, hors du capital. */
  actifs: Record<string, UsageActif>;
  /** Actif vendu (id) → flux de revenu (id) qui s'arrête à la vente ; '' : aucun. Absent : lien trouvé. */
  revenusArretes: Record<string, string>;
}

export const HYPOTHESES_DEFAUT: Readonly<Hypotheses> = {
  rendement: 5,
  inflation: 3,
  volatilite: 10,
  dureeRetraite: 25,
  ageActuel: null,
  ageFin: 90,
  epargneSaisie: null,
  nominal: false,
  actifs: {},
  revenusArretes: {},
};

/** Bornes des curseurs : [min, max, pas]. */
export const BORNES = {
  rendement: [-5, 15, 0.5],
  inflation: [0, 15, 0.5],
  volatilite: [0, 40, 1],
  dureeRetraite: [1, 50, 1],
  ageFin: [50, 110, 1],
} as const satisfies Record<string, readonly [number, number, number]>;

export const AGE_MIN = 16;
export const AGE_MAX = 100;

const dansBornes = (v: unknown, [min, max]: readonly [number, number, number]): v is number =>
  typeof v === 'number' && Number.isFinite(v) && v >= min && v <= max;

const objet = (v: unknown): Record<string, unknown> => (typeof v === 'object' && v !== null && !Array.isArray(v) ? (v as Record<string, unknown>) : {});

/** Valeurs lues, chacune remplacée par son défaut quand elle manque ou sort des bornes. */
export function lireHypotheses(stockage: StockageCleValeur | null): Hypotheses {
  const v2 = lireJson(stockage, CLE_HYPOTHESES);
  const o = objet(v2 === undefined ? lireJson(stockage, CLE_HYPOTHESES_V1) : v2);
  const h: Hypotheses = { ...HYPOTHESES_DEFAUT, actifs: {}, revenusArretes: {} };
  for (const cle of ['rendement', 'inflation', 'volatilite'] as const) {
    const v = o[cle];
    if (dansBornes(v, BORNES[cle])) h[cle] = v;
  }
  const e = o.epargneSaisie;
  h.epargneSaisie = typeof e === 'number' && Number.isFinite(e) && e >= 0 ? Math.round(e) : null;
  if (v2 === undefined) return h;  // v1 : durée de l'ancien défaut, non reprise
  if (dansBornes(o.dureeRetraite, BORNES.dureeRetraite)) h.dureeRetraite = Math.round(o.dureeRetraite);
  if (dansBornes(o.ageFin, BORNES.ageFin)) h.ageFin = Math.round(o.ageFin);
  const age = o.ageActuel;
  h.ageActuel = typeof age === 'number' && Number.isInteger(age) && age >= AGE_MIN && age <= AGE_MAX ? age : null;
  h.nominal = o.nominal === true;
  for (const [id, usage] of Object.entries(objet(o.actifs))) {
    if (usage === 'vendre' || usage === 'revenu') h.actifs[id] = usage;
  }
  for (const [id, flux] of Object.entries(objet(o.revenusArretes))) {
    if (typeof flux === 'string') h.revenusArretes[id] = flux;
  }
  return h;
}

export function ecrireHypotheses(stockage: StockageCleValeur | null, h: Hypotheses): void {
  try {
    stockage?.setItem(CLE_HYPOTHESES, JSON.stringify(h));
  } catch {
    // stockage plein ou refusé : les hypothèses restent pour cette session
  }
}
