// Contexte de la phrase de synthèse, le même pour l'écran, la carte du tableau de bord et le PDF :
// probabilité comprise, jamais une phrase sans elle d'un côté et avec de l'autre. Pur.
import type { DonneesPlan } from './donnees-plan';
import type { Cadrage } from './entrees-projection';
import { dixiemesDePourcent, SEUIL_PROBABILITE, texteProbabilite } from './format-projection';
import type { Hypotheses } from './hypotheses';
import type { DateCivile, ResultatProjection } from './noyau';
import { phraseProjection, type ContextePhrase, type DepartRepousse, type Formateur } from './phrase';

export interface EntreesSynthese {
  r: ResultatProjection;
  d: DonneesPlan;
  cadrage: Cadrage;
  h: Pick<Hypotheses, 'ageFin'>;
  aujourdhui: DateCivile;
  departRepousse: DepartRepousse | null;
  formater: Formateur;
}

export function contextePhrase(e: EntreesSynthese): ContextePhrase {
  const { r } = e;
  return {
    texteDateCible: e.d.texteDateCible,
    dateCible: e.d.dateCible,
    aujourdhui: e.aujourdhui,
    cadrage: e.cadrage,
    ageFin: e.h.ageFin,
    probabilite: r.chemins > 1 ? texteProbabilite(r.durables, r.chemins) : null,
    probabiliteFaible: dixiemesDePourcent(r.durables, r.chemins) < SEUIL_PROBABILITE,
    departRepousse: e.departRepousse,
    formater: e.formater,
  };
}

export const phraseSynthese = (e: EntreesSynthese): string => phraseProjection(e.r, contextePhrase(e));

/** Date cible absente ou refusée : aucune projection, seulement ce message. */
export function refusDateCible(d: Pick<DonneesPlan, 'dateCible' | 'texteDateCible' | 'code'>): string | null {
  if (d.dateCible) return null;
  const quoi = d.texteDateCible ? `La date cible « ${d.texteDateCible} » du plan ${d.code} n'existe pas ou est illisible (JJ/MM/AAAA)` : `Le plan ${d.code} n'a pas de date cible`;
  return `${quoi} : aucune projection. Corrigez-la dans le module « Objectifs et plans retraite ».`;
}
