// Bloc de signature du PDF, tenu sur une page, à droite sous le tableau.

import { COULEURS_DOCUMENT as C } from '../couleurs-document';
import { fonctionSignataire, nomSignataire, villeSignature, type DocumentA4 } from '../document-a4';
import { imagesAppliquees, estImagePdf } from '../images-document';
import type { ContenuPdf } from './types-pdf';

export function signaturePdf(doc: DocumentA4): ContenuPdf {
  const s = doc.structure;
  const { signature, cachet } = imagesAppliquees(s, estImagePdf);
  const pile: ContenuPdf[] = [
    { text: `Fait à ${villeSignature(s)}, le ${doc.dateDocument}`, fontSize: 8.5, color: C.ardoise, margin: [0, 0, 0, 5] },
    { text: fonctionSignataire(s), fontSize: 10, bold: true, margin: [0, 0, 0, 8] },
  ];
  if (signature || cachet) {
    const images: ContenuPdf[] = [];
    if (signature) images.push({ width: 'auto', image: signature, fit: [105, 64], alignment: 'center' });
    if (cachet) images.push({ width: 'auto', image: cachet, fit: [72, 72], alignment: 'center' });
    // Colonnes souples de part et d'autre pour centrer les images.
    pile.push({
      columns: [{ width: '*', text: '' }, ...images, { width: '*', text: '' }],
      columnGap: 8,
      margin: [0, 2, 0, 6],
    });
    pile.push({ text: 'Signature importée', fontSize: 7, italics: true, color: C.gris, margin: [0, 0, 0, 4] });
  } else {
    pile.push({ text: 'Signature et cachet', fontSize: 8, color: C.piedPage, margin: [0, 18, 0, 32] });
  }
  const nom = nomSignataire(s);
  if (nom !== '') pile.push({ text: nom, fontSize: 10, bold: true, color: C.bleu });
  return {
    columns: [
      { width: '*', text: '' },
      { width: 240, stack: pile, alignment: 'center' },
    ],
    margin: [0, 22, 0, 0],
    unbreakable: true,
  };
}
