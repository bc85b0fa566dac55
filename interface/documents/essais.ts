// Données communes des tests des documents.

import { estMontant } from '../espace/format/regles-montant';
import { formaterMontant } from '../espace/format/montants';
import { module1 } from '../modules/module1';
import type { ValeursFiche } from '../modules/types';
import type { FormatsDocument } from './construction/formats';
import type { StructureDocument } from './document-a4';

export const FORMATS: FormatsDocument = { formaterMontant, estMontant };

export const STRUCTURE: StructureDocument = {
  nomOrganisme: 'Famille Okemba',
  niveaux: [],
  mentionsDroite: 'République du Congo\nDevise : FCFA (XAF)',
  devise: 'FCFA',
  villeSignature: 'Brazzaville',
  signataireTitre: '',
  signataireNom: '',
  signataireFonction: 'Le Responsable',
  afficherLogo: false,
  apposerSignature: false,
  apposerCachet: false,
};

/** n fiches du module 1, codes PLA-0001…, montants distincts. */
export function fichesModule1(n: number): ValeursFiche[] {
  return Array.from({ length: n }, (_, i) => ({
    ...module1.exemples[i % module1.exemples.length],
    id: `id-${String(i + 1).padStart(4, '0')}-abcdef`,
    code_plan: `PLA-${String(i + 1).padStart(4, '0')}`,
    montant_attendu: 1000 * (i + 1),
    montant_verse: 100 * (i + 1),
    reste_a_payer: 900 * (i + 1),
  }));
}

/** PNG 1×1 valide. */
export const PNG_1X1 =
  'data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==';
