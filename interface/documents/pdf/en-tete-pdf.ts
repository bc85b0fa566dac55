// En-tête du PDF : bandeau bleu et or, trois colonnes avec logo, double filet, titre.

import { COULEURS_DOCUMENT as C } from '../couleurs-document';
import { titreCapitales, type DocumentA4 } from '../document-a4';
import type { GeometrieA4 } from '../geometrie';
import { imagesAppliquees, estImagePdf } from '../images-document';
import type { ContenuPdf } from './types-pdf';

const lignesNonVides = (lignes: readonly (string | undefined)[]) =>
  lignes.filter((l): l is string => typeof l === 'string' && l.trim() !== '');

export function enTetePdf(doc: DocumentA4, geometrie: GeometrieA4): ContenuPdf[] {
  const W = geometrie.largeurUtilePt;
  const bleu = Math.round(W * 0.74);
  const { logo } = imagesAppliquees(doc.structure, estImagePdf);
  const gauche = lignesNonVides([doc.structure.nomOrganisme, ...(doc.structure.niveaux ?? [])]);
  const droite = lignesNonVides([
    ...doc.structure.mentionsDroite.split(/\r?\n/),
    doc.reference ? `Réf. : ${doc.reference}` : undefined,
    `Date : ${doc.dateDocument}`,
  ]);
  return [
    {
      canvas: [
        { type: 'rect', x: 0, y: 0, w: bleu, h: 5, color: C.bleu },
        { type: 'rect', x: bleu, y: 0, w: W - bleu, h: 5, color: C.or },
      ],
      margin: [0, 0, 0, 10],
    },
    {
      columns: [
        { width: '*', text: gauche.join('\n'), fontSize: 9.5, bold: true, color: C.bleu, alignment: 'left' },
        logo
          ? { width: 108, image: logo, fit: [96, 54], alignment: 'center' }
          : { width: 108, text: '' },
        { width: '*', text: droite.join('\n'), fontSize: 8.5, color: C.meta, alignment: 'right' },
      ],
      columnGap: 10,
      margin: [0, 0, 0, 10],
    },
    {
      canvas: [
        { type: 'line', x1: 0, y1: 0, x2: W, y2: 0, lineWidth: 1.5, lineColor: C.bleu },
        { type: 'line', x1: 0, y1: 3, x2: W, y2: 3, lineWidth: 0.8, lineColor: C.or },
      ],
      margin: [0, 0, 0, 14],
    },
    { text: titreCapitales(doc.titre), style: 'titre', alignment: 'center', margin: [0, 0, 0, 12] },
  ];
}
