// Chaînage SHA-256 des entrées du journal : texte chaîné, ordre et vérification.
import { empreinteSha256Sync } from './sha256';
import type { EntreeJournal } from './types';

/** Empreinte précédente de la première entrée. */
export const GENESE = '0'.repeat(64);

type ChampsChaines = Pick<EntreeJournal, 'horodatage' | 'utilisateur' | 'action' | 'cible' | 'details'>;

/** precedent|horodatage|utilisateur|action|cible|details, sans espace ni échappement. */
export function texteChaine(precedent: string, e: ChampsChaines): string {
  return [precedent, e.horodatage, e.utilisateur, e.action, e.cible, e.details].join('|');
}

/**
 * Horodatage d'une nouvelle entrée : l'instant courant, ou 1 ms après la dernière entrée
 * si l'horloge n'a pas avancé (même milliseconde, horloge reculée). L'entrée ajoutée reste
 * ainsi la dernière de l'ordre du journal (horodatage puis id), sans dépendre de son id aléatoire.
 */
export function horodatageSuivant(maintenant: string, dernier: string | undefined): string {
  if (dernier === undefined || maintenant > dernier) return maintenant;
  const t = Date.parse(dernier);
  return Number.isFinite(t) ? new Date(t + 1).toISOString() : maintenant;
}

export interface ResultatVerification {
  intact: boolean;
  total: number;
  anomalieIndex?: number;
}

/** Parcourt des entrées déjà triées dans l'ordre du journal ; s'arrête à la première anomalie. */
export function verifierChaine(
  entrees: Iterable<EntreeJournal>,
  empreinte: (texte: string) => string = empreinteSha256Sync,
): ResultatVerification {
  let attendu = GENESE;
  let k = 0;
  for (const e of entrees) {
    if (e.hash_precedent !== attendu || empreinte(texteChaine(e.hash_precedent, e)) !== e.hash_courant) {
      return { intact: false, total: k + 1, anomalieIndex: k };
    }
    attendu = e.hash_courant;
    k++;
  }
  return { intact: true, total: k };
}
