// Fiche modifiée ou supprimée ailleurs (téléphone, paquet, conflit réglé) pendant une saisie.
import type { Fiche } from '../../modules/types';

/** Même version enregistrée : même numéro et même écriture (op_uuid), ou deux absences. */
export function memeVersion(a: Fiche | null | undefined, b: Fiche | null | undefined): boolean {
  if (!a || !b) return !a && !b;
  return String(a.version_enregistrement) === String(b.version_enregistrement) && String(a.op_uuid) === String(b.op_uuid);
}

/** Ligne montrée au-dessus du formulaire ; `fiche` null : supprimée. `bouton` : libellé du bouton d'enregistrement. */
export function messageChangementExterieur(fiche: Fiche | null, bouton: string): string {
  if (!fiche) return `Cette fiche a été supprimée par ailleurs pendant votre saisie. « ${bouton} » la recréera.`;
  const v = fiche.version_enregistrement;
  return `Cette fiche a été modifiée par ailleurs pendant votre saisie (version ${v === undefined || v === null ? '?' : String(v)}). « ${bouton} » remplacera cette version.`;
}
