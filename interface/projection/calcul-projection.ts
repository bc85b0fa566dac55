// Un calcul complet de la projection d'un plan : moteur, départ repoussé quand aucun mois
// d'épargne ne reste, sensibilités. Pur (le moteur est passé) : le même dans le travailleur et
// sur le fil de l'interface.
import type { DonneesPlan } from './donnees-plan';
import { entreesProjection, type Cadrage } from './entrees-projection';
import type { Hypotheses } from './hypotheses';
import type { DateCivile, EntreesProjection, MoteurProjection, ResultatProjection } from './noyau';
import type { DepartRepousse } from './phrase';
import { sensibilites, type Sensibilite } from './sensibilites';
import { refusDateCible } from './synthese';

/** Départ essayé quand la date cible ne laisse aucun mois d'épargne : dans 2 ans. */
export const MOIS_DEPART_REPOUSSE = 24;

export interface DemandeCalcul {
  donnees: DonneesPlan;
  hypotheses: Hypotheses;
  aujourdhui: DateCivile;
  chemins: number;
  graine: number;
  avecSensibilites: boolean;
}

export interface CalculProjection {
  entrees: EntreesProjection;
  cadrage: Cadrage;
  resultat: ResultatProjection | null;
  erreur: string;
  departRepousse: DepartRepousse | null;
  sensibilites: Sensibilite[];
}

/** null : date cible absente ou refusée (rien n'est projeté). */
export function calculerProjection(moteur: MoteurProjection, q: DemandeCalcul): CalculProjection | null {
  const d = q.donnees;
  if (refusDateCible(d) !== null) return null;
  const { entrees, cadrage } = entreesProjection(d, q.hypotheses, q.aujourdhui, q.chemins, q.graine);
  const r = moteur.projeter(entrees);
  if (typeof r === 'string') return { entrees, cadrage, resultat: null, erreur: r, departRepousse: null, sensibilites: [] };
  let departRepousse: DepartRepousse | null = null;
  if (r.mois <= 0 && !r.dure && r.retardPourDurer <= 0 && r.retraitMensuel > 0) {
    // l'épargne prévue continue, et un effort s'y ajoute, sur les mois gagnés
    const retard = MOIS_DEPART_REPOUSSE - cadrage.mois;
    const v = moteur.projeter(entreesProjection(d, q.hypotheses, q.aujourdhui, q.chemins, q.graine, { retard }).entrees);
    if (typeof v !== 'string') departRepousse = { mois: MOIS_DEPART_REPOUSSE, effort: q.chemins > 1 && v.effortProbable > 0 ? v.effortProbable : v.effortDurer };
  }
  return {
    entrees,
    cadrage,
    resultat: r,
    erreur: '',
    departRepousse,
    sensibilites: q.avecSensibilites ? sensibilites(moteur, d, q.hypotheses, q.aujourdhui, r, q.graine) : [],
  };
}
