// Progression d'un apprenant lue dans les lignes de la table `formation`, et état de chaque module.
import type { DefinitionModule, IdModule } from '../modules/types';
import { SEUIL_REUSSITE } from './constantes';

/** Ligne stockée (une par apprenant et module). */
export interface LigneFormationModule {
  [cle: string]: unknown;
  id: string;
  apprenant_id: string;
  module_id: string;
  etat: 'reussi' | 'en_cours';
  note: number;
  date_reussite?: string;
  date_delivrance?: string;
  reference: string;
}

export interface ProgressionModule {
  note?: number;
  dateReussite?: string;
  dateDelivrance?: string;
  reference?: string;
}

export type Progression = Partial<Record<string, ProgressionModule>>;

const texte = (v: unknown) => (typeof v === 'string' ? v : undefined);

/** Lignes de l'apprenant (comparé en texte) dont le module est un texte ; champs mal typés ignorés. */
export function progressionDepuisLignes(lignes: readonly Record<string, unknown>[], apprenant: string): Progression {
  const resultat: Progression = {};
  for (const l of lignes) {
    if (String(l.apprenant_id) !== apprenant || typeof l.module_id !== 'string') continue;
    const p: ProgressionModule = {};
    if (typeof l.note === 'number' && Number.isFinite(l.note)) p.note = l.note;
    const dr = texte(l.date_reussite);
    const dd = texte(l.date_delivrance);
    const ref = texte(l.reference);
    if (dr !== undefined) p.dateReussite = dr;
    if (dd !== undefined) p.dateDelivrance = dd;
    if (ref !== undefined) p.reference = ref;
    resultat[l.module_id] = p;
  }
  return resultat;
}

export const estReussi = (p: ProgressionModule | undefined) => p?.note !== undefined && p.note >= SEUIL_REUSSITE;

export type Badge = 'À commencer' | 'Réussi' | 'À reprendre';

export function badgeModule(p: ProgressionModule | undefined): Badge {
  if (p?.note === undefined) return 'À commencer';
  return estReussi(p) ? 'Réussi' : 'À reprendre';
}

export const modulesReussis = (modules: readonly DefinitionModule[], p: Progression) => modules.filter((m) => estReussi(p[m.id])).length;

/** Diplôme ouvert quand chaque module (au moins un) est réussi. */
export const diplomeAcquis = (modules: readonly DefinitionModule[], p: Progression) => modules.length > 0 && modulesReussis(modules, p) === modules.length;

export type NombresEntrainement = Partial<Record<IdModule, number>>;
