// Définition déclarative du PDF d'un document A4 ; pure : ni stockage, ni DOM.

import { COULEURS_DOCUMENT as C } from '../couleurs-document';
import { formatA4, textePiedPage, type DocumentA4 } from '../document-a4';
import { geometrieA4, orientationSure } from '../geometrie';
import { mettreEnPages } from '../pages/pagination';
import { enTetePdf } from './en-tete-pdf';
import { signaturePdf } from './signature-pdf';
import { tableauxPdf } from './tableau-pdf';
import type { ContenuPdf, DefinitionPdf } from './types-pdf';

export { textePiedPage };

export function construireDefinitionPdf(document: DocumentA4): DefinitionPdf {
  const orientation = orientationSure(document.orientation);
  const { document: doc, pages } = mettreEnPages({ ...document, orientation });
  const geometrie = geometrieA4(orientation);
  const format = formatA4(orientation);
  const contenu: ContenuPdf[] = [...enTetePdf(doc, geometrie), ...tableauxPdf(doc, pages)];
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
