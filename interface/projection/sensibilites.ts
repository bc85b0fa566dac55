// « Ce qui change la réponse » : pour le plan choisi, l'effet sur la probabilité que l'argent
// dure et sur l'effort mensuel requis de quatre changements, triés du plus au moins influent.
// Tous les calculs à même graine et même nombre de chemins : les écarts ne sont pas du bruit.
import type { DonneesPlan } from './donnees-plan';
import { entreesProjection, type Variante } from './entrees-projection';
import { dixiemesDePourcent } from './format-projection';
import type { Hypotheses } from './hypotheses';
import type { DateCivile, MoteurProjection } from './noyau';

export interface Sensibilite {
  libelle: string;
  /** Écart de probabilité, en dixièmes de point. */
  probabilite: number;
  /** Écart de l'effort mensuel pour que l'argent dure (négatif : moins d'effort). */
  effort: number;
}

export const VARIANTES: readonly [string, Variante][] = [
  ['Rendement +1 point', { rendement: 1 }],
  ['Inflation +1 point', { inflation: 1 }],
  ['Départ 2 ans plus tard', { retard: 24 }],
  ['Épargne +10 %', { epargne: 1.1 }],
];

export const CHEMINS_SENSIBILITE = 2000;

export function sensibilites(
  moteur: MoteurProjection,
  d: DonneesPlan,
  h: Hypotheses,
  aujourdhui: DateCivile,
  graine: number,
): Sensibilite[] {
  const lancer = (v: Variante) => moteur.projeter(entreesProjection(d, h, aujourdhui, CHEMINS_SENSIBILITE, graine, v).entrees);
  const base = lancer({});
  if (typeof base === 'string') return [];
  const proba = (r: { durables: number; chemins: number }) => dixiemesDePourcent(r.durables, r.chemins);
  const lignes: Sensibilite[] = [];
  for (const [libelle, v] of VARIANTES) {
    const r = lancer(v);
    if (typeof r === 'string') continue;
    lignes.push({ libelle, probabilite: proba(r) - proba(base), effort: r.effortDurer - base.effortDurer });
  }
  return lignes.sort((a, b) => Math.abs(b.probabilite) - Math.abs(a.probabilite) || Math.abs(b.effort) - Math.abs(a.effort));
}
