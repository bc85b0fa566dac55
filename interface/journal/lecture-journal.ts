// Lecture du journal pour l'écran : dernières entrées, lignes affichées, message de vérification.
import { base } from '../stockage/base';
import type { ResultatVerification } from '../stockage/chaine-journal';
import type { EntreeJournal } from '../stockage/types';

export const NB_ENTREES_AFFICHEES = 80;

/** Les n plus récentes, la plus récente d'abord (index `horodatage`, puis id). */
export function lireDernieresEntrees(n = NB_ENTREES_AFFICHEES): Promise<EntreeJournal[]> {
  return base.journal.orderBy('horodatage').reverse().limit(n).toArray();
}

export interface LigneJournal {
  id: string;
  horodatage: string;
  utilisateur: string;
  action: string;
  cible: string;
  empreinte: string;
}

/** « T » remplacé par une espace, coupé à AAAA-MM-JJ HH:MM:SS ; 12 premiers chiffres de l'empreinte. */
export function ligneJournal(e: EntreeJournal): LigneJournal {
  return {
    id: e.id,
    horodatage: String(e.horodatage).replace('T', ' ').slice(0, 19),
    utilisateur: String(e.utilisateur),
    action: String(e.action),
    cible: String(e.cible),
    empreinte: String(e.hash_courant).slice(0, 12),
  };
}

export function messageVerification(r: ResultatVerification): string {
  return r.intact ? `Chaîne SHA-256 intacte (${r.total} entrées).` : `Anomalie détectée à l'index ${r.anomalieIndex}.`;
}
