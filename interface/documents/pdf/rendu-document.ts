// Rendu d'un document en PDF : images préparées ; une image que le générateur refuse
// est retirée et le rendu repris une fois, plutôt que de faire échouer tout le document.

import type { DocumentA4 } from '../document-a4';
import type { NomImage } from '../images-document';
import { construireDefinitionPdf } from './definition-pdf';
import { imagesPresentes, preparerImagesPdf, sansImages, type DecodeurImages } from './images-pdf';
import type { DefinitionPdf } from './types-pdf';

export interface PdfRendu {
  base64: string;
  definition: DefinitionPdf;
  /** Document effectivement rendu (images converties ou retirées). */
  document: DocumentA4;
  ecartees: NomImage[];
}

export async function rendreDocumentPdf(
  doc: DocumentA4,
  rendre: (document: DocumentA4) => Promise<string>,
  decodeur: DecodeurImages,
): Promise<PdfRendu> {
  const { structure, ecartees } = await preparerImagesPdf(doc.structure, decodeur);
  const prepare: DocumentA4 = { ...doc, structure };
  try {
    const base64 = await rendre(prepare);
    return { base64, definition: construireDefinitionPdf(prepare), document: prepare, ecartees };
  } catch (e) {
    const restantes = imagesPresentes(structure);
    if (restantes.length === 0) throw e;
    const sans: DocumentA4 = { ...prepare, structure: sansImages(structure) };
    return { base64: await rendre(sans), definition: construireDefinitionPdf(sans), document: sans, ecartees: [...ecartees, ...restantes] };
  }
}
