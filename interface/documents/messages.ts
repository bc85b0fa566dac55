// Messages d'état des documents, suivis du libellé d'orientation.

import { texteErreur } from '../hote/pont-hote';
import { LIBELLES_ORIENTATION, type Orientation } from './orientations';

export const libelleOrientation = (o: Orientation) => LIBELLES_ORIENTATION[o === 'landscape' ? 'landscape' : 'portrait'];

/** Message d'enregistrement suivi de l'orientation, sinon le message par défaut de réussite ou d'échec. */
export function messageEnregistrement(
  r: { ok: boolean; message?: string },
  orientation: Orientation,
  reussite: (libelle: string) => string,
  echec: string,
): string {
  const libelle = libelleOrientation(orientation);
  if (r.message) return `${r.message} (${libelle})`;
  return r.ok ? reussite(libelle) : echec;
}

export const erreurExport = (e: unknown) => `Erreur export PDF : ${texteErreur(e)}`;
export const erreurImpression = (e: unknown) => `Erreur impression : ${texteErreur(e)}`;

/** Message suivi de la remarque sur les images écartées, s'il y en a une. */
export const avecRemarque = (message: string, remarque: string) => (remarque ? `${message} ${remarque}` : message);
