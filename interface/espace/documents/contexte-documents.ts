// Contexte des documents de l'espace : identité, formats des montants, orientations et alignements courants.

import type { ContexteDocuments, StructureDocument } from '../../documents';
import type { PreferencesOrientation } from '../../documents/orientations';
import type { PreferencesTableau } from '../../documents/preferences-tableau';
import { formaterMontant } from '../format/montants';
import { estMontant } from '../format/regles-montant';

export const FORMATS_ESPACE = { formaterMontant, estMontant };

export function contexteDocuments(
  structure: StructureDocument,
  orientations: PreferencesOrientation,
  preferencesTableau: PreferencesTableau,
): ContexteDocuments {
  return { structure, formats: FORMATS_ESPACE, orientations, preferencesTableau };
}
