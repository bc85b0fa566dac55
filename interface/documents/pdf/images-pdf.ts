// Images de l'identité préparées pour le générateur (PNG ou JPEG sains seulement) ;
// une image illisible est laissée de côté avec une remarque.

import type { StructureDocument } from '../document-a4';
import { estImagePdf, type NomImage } from '../images-document';

export interface DecodeurImages {
  /** Adresse data PNG ou JPEG lisible par le générateur, ou rejet. */
  preparer(url: string): Promise<string>;
}

export interface ImagesPreparees {
  structure: StructureDocument;
  /** Images laissées de côté, dans l'ordre logo, signature, cachet. */
  ecartees: NomImage[];
}

const CHAMPS: readonly [NomImage, 'afficherLogo' | 'apposerSignature' | 'apposerCachet', 'logoDataUrl' | 'signatureDataUrl' | 'cachetDataUrl'][] = [
  ['logo', 'afficherLogo', 'logoDataUrl'],
  ['signature', 'apposerSignature', 'signatureDataUrl'],
  ['cachet', 'apposerCachet', 'cachetDataUrl'],
];

const IMAGE_BITMAP = /^data:image\/[a-z0-9.+-]+[;,]/i;

export async function preparerImagesPdf(structure: StructureDocument, decodeur: DecodeurImages): Promise<ImagesPreparees> {
  const resultat: StructureDocument = { ...structure };
  const ecartees: NomImage[] = [];
  for (const [nom, drapeau, champ] of CHAMPS) {
    const url = structure[champ];
    if (!structure[drapeau] || url === undefined || url === '') continue;
    try {
      if (!IMAGE_BITMAP.test(url)) throw new Error('adresse refusée');
      const prete = await decodeur.preparer(url);
      if (!estImagePdf(prete)) throw new Error('format non pris en charge');
      resultat[champ] = prete;
    } catch {
      delete resultat[champ];
      ecartees.push(nom);
    }
  }
  return { structure: resultat, ecartees };
}

/** Structure sans aucune image imprimée. */
export const sansImages = (structure: StructureDocument): StructureDocument => {
  const copie = { ...structure };
  delete copie.logoDataUrl;
  delete copie.signatureDataUrl;
  delete copie.cachetDataUrl;
  return copie;
};

/** Images que le document imprimerait. */
export const imagesPresentes = (structure: StructureDocument): NomImage[] =>
  CHAMPS.filter(([, drapeau, champ]) => structure[drapeau] && !!structure[champ]).map(([nom]) => nom);

/** Remarque de la ligne d'état pour les images écartées ; vide s'il n'y en a pas. */
export function remarqueImages(noms: readonly NomImage[]): string {
  if (noms.length === 0) return '';
  if (noms.length === 1) return `Image illisible laissée de côté : ${noms[0]}.`;
  return `Images illisibles laissées de côté : ${noms.join(', ')}.`;
}
