// Fiche individuelle : une ligne (rubrique, valeur) par champ ; 2 colonnes en portrait, 4 en paysage.

import type { DefinitionModule, ValeursFiche } from '../../modules/types';
import type { DocumentA4, StructureDocument } from '../document-a4';
import type { Orientation } from '../orientations';
import { referenceFiche, texteValeur, type FormatsDocument } from './formats';

export interface OptionsDocument {
  titre: string;
  orientation: Orientation;
  structure: StructureDocument;
  formats: FormatsDocument;
  /** JJ/MM/AAAA. */
  dateDocument: string;
  signable?: boolean;
}

/** Valeur d'une rubrique : montant formaté (absent = 0), sinon texte nettoyé ou « — ». */
function valeurRubrique(module: DefinitionModule, fiche: ValeursFiche, options: OptionsDocument, index: number): string {
  const champ = module.champs[index]!;
  const valeur = fiche[champ.cle];
  if (options.formats.estMontant(champ.cle, champ.type)) {
    return options.formats.formaterMontant(valeur ?? 0, options.structure.devise);
  }
  const texte = texteValeur(valeur).trim();
  return texte === '' ? '—' : texte;
}

export function construireDocumentFiche(
  module: DefinitionModule,
  fiche: ValeursFiche,
  options: OptionsDocument,
): DocumentA4 {
  const paires = module.champs.map((c, i): [string, string] => [c.libelle, valeurRubrique(module, fiche, options, i)]);
  const paysage = options.orientation === 'landscape';
  let lignes: string[][];
  if (paysage) {
    // Moitié gauche : les h premiers champs ; moitié droite : le reste.
    const h = Math.ceil(paires.length / 2);
    lignes = paires.slice(0, h).map((gauche, i) => [...gauche, ...(paires[i + h] ?? ['', ''])]);
  } else {
    lignes = paires.map((p) => [...p]);
  }
  const reference = referenceFiche(fiche, module.colonnes[0]);
  return {
    titre: options.titre,
    ...(reference !== '' ? { reference } : {}),
    dateDocument: options.dateDocument,
    structure: options.structure,
    entetes: paysage
      ? ['Rubrique', 'Information', 'Rubrique', 'Information']
      : ['Rubrique', 'Information enregistrée'],
    lignes,
    alignements: paysage ? ['left', 'left', 'left', 'left'] : ['left', 'left'],
    largeursColonnes: paysage ? ['19%', '31%', '19%', '31%'] : ['34%', '66%'],
    densiteTableau: 'normal',
    signable: options.signable ?? true,
    orientation: options.orientation,
    sorte: 'fiche',
  };
}
