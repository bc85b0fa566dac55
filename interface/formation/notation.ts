// Correction d'une évaluation et nouvelle ligne de progression : meilleure note gardée,
// référence fixée à la première évaluation, dates fixées à la première réussite.
import { dateDuJour } from '../modules/valeurs-auto';
import { NOMBRE_QUESTIONS, POINTS_PAR_BONNE_REPONSE, SEUIL_REUSSITE } from './constantes';
import type { LigneFormationModule, ProgressionModule } from './progression';
import type { Question } from './questions';
import { referenceCertificat } from './references';

export const MESSAGE_REPONSES_MANQUANTES = `Répondez à l'ensemble des ${NOMBRE_QUESTIONS} questions avant de valider votre évaluation.`;

export type Correction = { ok: true; bonnes: number; score: number } | { ok: false; message: string };

/** Réponses : position choisie par question (absente : pas de réponse). */
export function corriger(questions: readonly Question[], reponses: Readonly<Record<string, number | undefined>>): Correction {
  const repondues = questions.filter((q) => reponses[q.id] !== undefined).length;
  if (questions.length !== NOMBRE_QUESTIONS || repondues < NOMBRE_QUESTIONS) return { ok: false, message: MESSAGE_REPONSES_MANQUANTES };
  const bonnes = questions.filter((q) => reponses[q.id] === q.bonne).length;
  return { ok: true, bonnes, score: bonnes * POINTS_PAR_BONNE_REPONSE };
}

export const idLigneFormation = (apprenant: string, moduleId: string) => `${apprenant}::${moduleId}`;

export interface Evaluation {
  apprenant: string;
  moduleId: string;
  score: number;
  maintenant: Date;
}

/** Ligne qui remplace la précédente après une évaluation. */
export function ligneApresEvaluation(precedente: ProgressionModule | undefined, e: Evaluation): LigneFormationModule {
  const note = Math.max(precedente?.note ?? 0, e.score);
  const reussi = note >= SEUIL_REUSSITE;
  const aujourdhui = dateDuJour(e.maintenant);
  const dateReussite = precedente?.dateReussite ?? (reussi ? aujourdhui : undefined);
  const dateDelivrance = precedente?.dateDelivrance ?? (reussi ? aujourdhui : undefined);
  return {
    id: idLigneFormation(e.apprenant, e.moduleId),
    apprenant_id: e.apprenant,
    module_id: e.moduleId,
    etat: reussi ? 'reussi' : 'en_cours',
    note,
    ...(dateReussite !== undefined ? { date_reussite: dateReussite } : {}),
    ...(dateDelivrance !== undefined ? { date_delivrance: dateDelivrance } : {}),
    reference: precedente?.reference ?? referenceCertificat(e.moduleId, e.maintenant),
  };
}

/** Message de cette tentative (et non de la meilleure note). */
export function messageEvaluation(nomModule: string, score: number, bonnes: number): string {
  return score >= SEUIL_REUSSITE
    ? `Évaluation réussie pour « ${nomModule} » : ${score}/20 (${bonnes}/${NOMBRE_QUESTIONS} bonnes réponses). Certificat officiel débloqué !`
    : `Note obtenue : ${score}/20 (${bonnes}/${NOMBRE_QUESTIONS}). Le seuil requis est de ${SEUIL_REUSSITE}/20 — relisez le guide et réessayez.`;
}
