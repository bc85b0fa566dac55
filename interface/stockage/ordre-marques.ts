// Une fiche et la marque qui l'a supprimée : laquelle est la plus récente.
import type { Fiche } from '../modules/types';
import type { Tombstone } from './types';

/** Version d'une fiche, `null` quand elle manque ou n'est pas un nombre fini. */
export function versionFiche(f: Fiche | null | undefined): number | null {
  const v: unknown = f?.version_enregistrement;
  if (v === undefined || v === null || v === '') return null;
  const n = Number(v);
  return Number.isFinite(n) ? n : null;
}

/**
 * Vrai quand la fiche est une modification faite après la suppression : version au-dessus de
 * celle de la marque ; pour une marque ancienne sans version, `modifie_le` après `deleted_at`.
 */
export function ficheApresMarque(fiche: Fiche, marque: Tombstone): boolean {
  if (marque.version !== undefined) {
    const v = versionFiche(fiche);
    return v !== null && v > marque.version;
  }
  const modifie = typeof fiche.modifie_le === 'string' ? fiche.modifie_le : '';
  return marque.deleted_at !== '' && modifie > marque.deleted_at;
}
