// Définition pdfmake d'un titre officiel : une page A4 portrait (fonction pure).
import type { ContenuPdf, DefinitionPdf } from '../documents/pdf/types-pdf';
import { MARQUE_FABRICANT, NUMERO_ASSISTANCE_FABRICANT, SLOGAN_FABRICANT, TITRE_MANAGER } from '../hote/fabricant';
import { COULEURS_TITRE as C } from './couleurs-titre';
import { intituleTitre, lieuEtDate, lignesRecapitulatif, textePdf, type TitreOfficiel } from './titre';

/** Adresses data PNG des visuels ; un visuel absent laisse sa place vide. */
export interface ImagesTitre {
  logo?: string;
  signature?: string;
  cachet?: string;
}

export interface Fabricant {
  marque: string;
  slogan: string;
  numero: string;
  titreManager: string;
}

export const FABRICANT: Fabricant = {
  marque: MARQUE_FABRICANT,
  slogan: SLOGAN_FABRICANT,
  numero: NUMERO_ASSISTANCE_FABRICANT,
  titreManager: TITRE_MANAGER,
};

const LARGEUR_UTILE = 523;

const image = (url: string | undefined, largeur: number, hauteur: number, centree = false): ContenuPdf =>
  url ? { image: url, fit: [largeur, hauteur], ...(centree ? { alignment: 'center' } : {}) } : { text: '' };

function enTete(t: TitreOfficiel, images: ImagesTitre, f: Fabricant): ContenuPdf {
  const gauche: ContenuPdf[] = [
    { text: f.marque, fontSize: 16, bold: true, color: C.bleu },
    { text: f.slogan, fontSize: 8.5, italics: true, color: C.ardoise },
  ];
  if (f.numero) gauche.push({ text: `WhatsApp officiel : ${f.numero}`, fontSize: 8.5, color: C.meta, margin: [0, 3, 0, 0] });
  return {
    columns: [
      { width: '*', stack: gauche },
      { width: 130, stack: [image(images.logo, 120, 60, true)] },
      {
        width: '*',
        alignment: 'right',
        stack: [
          { text: `Réf. : ${t.reference}`, fontSize: 9, bold: true },
          { text: `Réussite : ${t.dateReussite}`, fontSize: 8.5, color: C.meta },
          { text: `Délivré le : ${t.dateDelivrance}`, fontSize: 8.5, color: C.meta },
        ],
      },
    ],
    margin: [0, 0, 0, 14],
  };
}

function recapitulatif(t: TitreOfficiel): ContenuPdf {
  return {
    table: {
      widths: ['*', '*'],
      body: lignesRecapitulatif(t).map(([libelle, valeur]) => [
        { text: libelle, bold: true, fillColor: C.fondLibelle },
        { text: valeur },
      ]),
    },
    layout: {
      hLineWidth: () => 0.75,
      vLineWidth: () => 0.75,
      hLineColor: () => C.filetTableau,
      vLineColor: () => C.filetTableau,
      paddingLeft: () => 8,
      paddingRight: () => 8,
      paddingTop: () => 6,
      paddingBottom: () => 6,
    },
    margin: [24, 0, 24, 28],
  };
}

function blocSignature(t: TitreOfficiel, images: ImagesTitre, f: Fabricant): ContenuPdf {
  return {
    unbreakable: true,
    columns: [
      { width: '*', text: '' },
      {
        width: 270,
        alignment: 'center',
        stack: [
          { text: lieuEtDate(t), fontSize: 9, color: C.ardoise, margin: [0, 0, 0, 4] },
          { text: `POUR ${f.marque}`, fontSize: 8.5, bold: true, color: C.bleu },
          { text: 'Le Manager', fontSize: 12, bold: true, color: C.texte, margin: [0, 2, 0, 8] },
          {
            columns: [
              { width: '*', text: '' },
              { width: 118, stack: [image(images.signature, 118, 76, true)] },
              { width: 94, stack: [image(images.cachet, 94, 94, true)] },
              { width: '*', text: '' },
            ],
            columnGap: 10,
            margin: [0, 0, 0, 8],
          },
          { canvas: [{ type: 'line', x1: 20, y1: 0, x2: 250, y2: 0, lineWidth: 1.2, lineColor: C.or }], margin: [0, 0, 0, 6] },
          { text: f.titreManager, fontSize: 11.5, bold: true, color: C.bleu },
        ],
      },
    ],
  };
}

export function definitionTitrePdf(t: TitreOfficiel, images: ImagesTitre = {}, f: Fabricant = FABRICANT): DefinitionPdf {
  const piedGauche = f.numero ? `${f.marque} — ${f.slogan} · ${f.numero}` : `${f.marque} — ${f.slogan}`;
  return {
    pageSize: 'A4',
    pageOrientation: 'portrait',
    pageMargins: [36, 32, 36, 40],
    defaultStyle: { font: 'Roboto', fontSize: 10, color: C.texte },
    styles: {},
    info: { title: `${intituleTitre(t)} — ${t.reference}` },
    content: [
      {
        canvas: [
          { type: 'rect', x: 0, y: 0, w: 390, h: 8, color: C.bleu },
          { type: 'rect', x: 390, y: 0, w: 133, h: 8, color: C.or },
        ],
        margin: [0, 0, 0, 16],
      },
      enTete(t, images, f),
      {
        canvas: [
          { type: 'line', x1: 0, y1: 0, x2: LARGEUR_UTILE, y2: 0, lineWidth: 1.8, lineColor: C.bleu },
          { type: 'line', x1: 0, y1: 3, x2: LARGEUR_UTILE, y2: 3, lineWidth: 0.9, lineColor: C.or },
        ],
        margin: [0, 0, 0, 26],
      },
      { text: intituleTitre(t), alignment: 'center', bold: true, fontSize: 17, color: C.bleu, margin: [0, 0, 0, 14] },
      { text: 'Décerné à', alignment: 'center', fontSize: 11, color: C.piedPage, margin: [0, 0, 0, 6] },
      { text: t.apprenant, alignment: 'center', bold: true, fontSize: 20, color: C.texte, margin: [0, 0, 0, 18] },
      { text: textePdf(t), alignment: 'center', fontSize: 11.5, lineHeight: 1.5, margin: [24, 0, 24, 24] },
      recapitulatif(t),
      blocSignature(t, images, f),
    ],
    footer: (page, total) => ({
      columns: [
        { text: piedGauche, width: '*' },
        { text: `Réf. ${t.reference} · Page ${page} / ${total}`, width: 'auto', alignment: 'right' },
      ],
      fontSize: 7.5,
      color: C.piedPage,
      margin: [36, 8, 36, 14],
    }),
  };
}
