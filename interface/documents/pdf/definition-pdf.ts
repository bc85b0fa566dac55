// Définition déclarative du PDF d'un document A4 ; pure : ni stockage, ni DOM.

import { COULEURS_DOCUMENT as C } from '../couleurs-document';
import { formatA4, type DocumentA4 } from '../document-a4';
import { geometrieA4, orientationSure } from '../geometrie';
import { enTetePdf } from './en-tete-pdf';
import { signaturePdf } from './signature-pdf';
import { tableauPdf } from './tableau-pdf';
import type { ContenuPdf, DefinitionPdf } from './types-pdf';

/** « A4 Portrait · Page 2 sur 3 ». */
export const textePiedPage = (format: string, page: number, total: number) => `${format} · Page ${page} sur ${total}`;

export function construireDefinitionPdf(document: DocumentA4): DefinitionPdf {
  const orientation = orientationSure(document.orientation);
  const doc = { ...document, orientation };
  const geometrie = geometrieA4(orientation);
  const format = formatA4(orientation);
  const tableau = tableauPdf(doc);
  const contenu: ContenuPdf[] = [...enTetePdf(doc, geometrie)];
  if (tableau) contenu.push(tableau);
  if (doc.signable) contenu.push(signaturePdf(doc));
  return {
    pageSize: 'A4',
    pageOrientation: orientation,
    pageMargins: [geometrie.margePt, geometrie.margePt, geometrie.margePt, 42],
    defaultStyle: { font: 'Roboto', fontSize: geometrie.taillePolicePt, color: C.texte },
    styles: { titre: { fontSize: 13.5, bold: true, color: C.texte } },
    content: contenu,
    footer: (page, total) => ({
      columns: [
        { width: '*', text: '' },
        { width: 'auto', text: textePiedPage(format, page, total), alignment: 'right' },
      ],
      margin: [28, 8, 28, 16],
      fontSize: 7.5,
      color: C.piedPage,
    }),
    info: { title: doc.titre },
  };
}
