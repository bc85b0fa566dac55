// « Ce qui change la réponse » : pour le plan choisi, l'effet sur la probabilité que l'argent
// dure et sur l'effort mensuel requis de quatre changements, triés du plus au moins influent.
// Même convention que la phrase : l'effort est celui qui fait durer l'argent dans 80 % des
// chemins, et chaque variante est simulée avec les chemins et la graine de la phrase (mêmes
// tirages) ; l'écart est pris au résultat de la phrase lui-même : les écarts ne sont pas du bruit.
import type { DonneesPlan } from './donnees-plan';
import { entreesProjection, type Variante } from './entrees-projection';
import { dixiemesDePourcent } from './format-projection';
import type { Hypotheses } from './hypotheses';
import type { DateCivile, MoteurProjection, ResultatProjection } from './noyau';
import { horsLimites, type Formateur } from './phrase';

export interface Sensibilite {
  libelle: string;
  /** Écart de probabilité, en dixièmes de point. */
  probabilite: number;
  /**
   * Écart de l'effort mensuel qui fait durer l'argent dans 80 % des chemins (négatif : moins
   * d'effort) ; null : sans objet (aucun mois d'épargne d'un côté ou de l'autre).
   */
  effort: number | null;
}

export const VARIANTES: readonly [string, Variante][] = [
  ['Rendement +1 point', { rendement: 1 }],
  ['Inflation +1 point', { inflation: 1 }],
  ['Départ 2 ans plus tard', { retard: 24 }],
  ['Épargne +10 %', { epargne: 1.1 }],
];

export const ENTETES_SENSIBILITES = ['Changement', "Probabilité que l'argent dure", 'Effort mensuel pour 80 % de probabilité'];

/** `base` : le résultat de la phrase (mêmes chemins, même graine). */
export function sensibilites(
  moteur: MoteurProjection,
  d: DonneesPlan,
  h: Hypotheses,
  aujourdhui: DateCivile,
  base: ResultatProjection,
  graine: number,
): Sensibilite[] {
  const proba = (r: { durables: number; chemins: number }) => dixiemesDePourcent(r.durables, r.chemins);
  const lignes: Sensibilite[] = [];
  for (const [libelle, v] of VARIANTES) {
    const r = moteur.projeter(entreesProjection(d, h, aujourdhui, base.chemins, graine, v).entrees);
    if (typeof r === 'string') continue;
    const sansObjet = horsLimites(r.effortProbable) || horsLimites(base.effortProbable);
    lignes.push({ libelle, probabilite: proba(r) - proba(base), effort: sansObjet ? null : r.effortProbable - base.effortProbable });
  }
  const poids = (e: number | null) => (e === null ? 0 : Math.abs(e));
  return lignes.sort((a, b) => Math.abs(b.probabilite) - Math.abs(a.probabilite) || poids(b.effort) - poids(a.effort));
}

/** « +149 456 FCFA », « inchangé », « sans objet (aucun mois d'épargne) » : écran et PDF. */
export function texteEffortSensibilite(v: number | null, formater: Formateur): string {
  if (v === null) return "sans objet (aucun mois d'épargne)";
  return v === 0 ? 'inchangé' : `${v > 0 ? '+' : '−'}${formater(Math.abs(v))}`;
}
