// Hypothèses de la projection, gardées par appareil (« nakori-projection-hypotheses-v1 »).
import { lireJson, type StockageCleValeur } from '../documents/stockage-cle-valeur';

export const CLE_HYPOTHESES = 'nakori-projection-hypotheses-v1';

export interface Hypotheses {
  /** En pour cent par an. */
  rendement: number;
  inflation: number;
  volatilite: number;
  dureeRetraite: number;
  /** Épargne mensuelle saisie ; null : celle des 12 derniers mois. */
  epargneSaisie: number | null;
}

export const HYPOTHESES_DEFAUT: Readonly<Hypotheses> = {
  rendement: 5,
  inflation: 3,
  volatilite: 10,
  dureeRetraite: 20,
  epargneSaisie: null,
};

/** Bornes des curseurs : [min, max, pas]. */
export const BORNES = {
  rendement: [-5, 15, 0.5],
  inflation: [0, 15, 0.5],
  volatilite: [0, 40, 1],
  dureeRetraite: [5, 40, 1],
} as const satisfies Record<Exclude<keyof Hypotheses, 'epargneSaisie'>, readonly [number, number, number]>;

const dansBornes = (v: unknown, [min, max]: readonly [number, number, number]): v is number =>
  typeof v === 'number' && Number.isFinite(v) && v >= min && v <= max;

/** Valeurs lues, chacune remplacée par son défaut quand elle manque ou sort des bornes. */
export function lireHypotheses(stockage: StockageCleValeur | null): Hypotheses {
  const brut = lireJson(stockage, CLE_HYPOTHESES);
  const o = (typeof brut === 'object' && brut !== null ? brut : {}) as Record<string, unknown>;
  const h = { ...HYPOTHESES_DEFAUT };
  for (const cle of Object.keys(BORNES) as (keyof typeof BORNES)[]) {
    const v = o[cle];
    if (dansBornes(v, BORNES[cle])) h[cle] = v;
  }
  const e = o.epargneSaisie;
  h.epargneSaisie = typeof e === 'number' && Number.isFinite(e) && e >= 0 ? Math.round(e) : null;
  return h;
}

export function ecrireHypotheses(stockage: StockageCleValeur | null, h: Hypotheses): void {
  try {
    stockage?.setItem(CLE_HYPOTHESES, JSON.stringify(h));
  } catch {
    // stockage plein ou refusé : les hypothèses restent pour cette session
  }
}
