// Définition PDF « Projection retraite » : une page A4 portrait (fonction pure).
import { COULEURS_DOCUMENT as C } from '../documents/couleurs-document';
import type { ContenuPdf, DefinitionPdf } from '../documents/pdf/types-pdf';

export interface DocumentProjection {
  organisme: string;
  dateDocument: string;
  plan: string;
  phrase: string;
  /** Libellé, valeur, précision : les chiffres de l'écran. */
  chiffres: [string, string, string][];
  hypotheses: [string, string][];
  sensibilites: { entetes: string[]; lignes: string[][] };
  /** Graphique principal en SVG (dates, départ, légende), préféré à l'image. */
  graphique?: string;
  /** Graphique principal en PNG (adresse data), absent : remplacé par son tableau. */
  image?: string;
  tableauCapital: { entetes: string[]; lignes: string[][] };
}

const LARGEUR = 539;

const tableau = (lignes: string[][], entetes?: string[], largeurs: unknown[] = ['*', 'auto'], taille = 8.5, aGauche: readonly number[] = [0]): ContenuPdf => ({
  table: {
    headerRows: entetes ? 1 : 0,
    widths: largeurs,
    body: [
      ...(entetes ? [entetes.map((e) => ({ text: e, bold: true, color: C.blanc, fillColor: C.bleu }))] : []),
      ...lignes.map((l, k) => l.map((t, j) => ({ text: t, alignment: aGauche.includes(j) ? 'left' : 'right', fillColor: k % 2 ? C.zebre : undefined }))),
    ],
  },
  layout: {
    hLineColor: () => C.ligneInterieure,
    vLineColor: () => C.ligneInterieure,
    hLineWidth: () => 0.6,
    vLineWidth: () => 0.6,
  },
  fontSize: taille,
  margin: [0, 0, 0, 8],
});

export function definitionProjectionPdf(d: DocumentProjection): DefinitionPdf {
  // Sans image, un extrait du tableau (une ligne sur deux au plus) garde la page unique.
  const pas = Math.max(1, Math.ceil(d.tableauCapital.lignes.length / 14));
  const extrait = d.tableauCapital.lignes.filter((_, k, t) => k % pas === 0 || k === t.length - 1);
  return {
    pageSize: 'A4',
    pageOrientation: 'portrait',
    pageMargins: [28, 28, 28, 42],
    defaultStyle: { font: 'Roboto', fontSize: 9, color: C.texte },
    styles: { titre: { fontSize: 13.5, bold: true, color: C.texte }, section: { fontSize: 10, bold: true, color: C.bleu } },
    info: { title: `Projection retraite — ${d.plan}` },
    content: [
      {
        canvas: [
          { type: 'rect', x: 0, y: 0, w: Math.round(LARGEUR * 0.74), h: 5, color: C.bleu },
          { type: 'rect', x: Math.round(LARGEUR * 0.74), y: 0, w: LARGEUR - Math.round(LARGEUR * 0.74), h: 5, color: C.or },
        ],
        margin: [0, 0, 0, 10],
      },
      {
        columns: [
          { text: d.organisme, bold: true, fontSize: 9.5, color: C.bleu },
          { text: `Date : ${d.dateDocument}`, alignment: 'right', fontSize: 8.5, color: C.meta },
        ],
        margin: [0, 0, 0, 10],
      },
      { text: 'PROJECTION RETRAITE', style: 'titre', alignment: 'center', margin: [0, 0, 0, 4] },
      { text: d.plan, alignment: 'center', color: C.meta, margin: [0, 0, 0, 10] },
      { text: d.phrase, bold: true, margin: [0, 0, 0, 10] },
      { text: "Chiffres (monnaie d'aujourd'hui sauf mention)", style: 'section', margin: [0, 0, 0, 4] },
      tableau(d.chiffres, undefined, ['auto', 'auto', '*'], 7.5, [0, 2]),
      {
        columns: [
          { width: '40%', stack: [{ text: 'Hypothèses', style: 'section', margin: [0, 0, 0, 4] }, tableau(d.hypotheses, undefined, ['*', 'auto'], 7.5)] },
          {
            width: '60%',
            stack: [
              { text: 'Ce qui change la réponse', style: 'section', margin: [0, 0, 0, 4] },
              d.sensibilites.lignes.length
                ? tableau(d.sensibilites.lignes, d.sensibilites.entetes, ['*', 'auto', 'auto'], 7.5)
                : { text: 'Non calculé.', fontSize: 7.5 },
            ],
          },
        ],
        columnGap: 12,
      },
      { text: 'Capital projeté et objectif, épargne puis retraite', style: 'section', margin: [0, 2, 0, 4] },
      d.graphique
        ? { svg: d.graphique, width: LARGEUR, margin: [0, 0, 0, 6] }
        : d.image
        ? { image: d.image, fit: [LARGEUR, 200], alignment: 'center', margin: [0, 0, 0, 6] }
        : tableau(extrait, d.tableauCapital.entetes, d.tableauCapital.entetes.map(() => '*')),
      {
        text: "Versements et retraits en fin de mois ; taux mensuel = rendement annuel / 12 ; inflation mensuelle = (1 + inflation annuelle)^(1/12) − 1 ; budget et revenus indexés sur l'inflation, rente indexée au taux réel ; bande des centiles 10 à 90 sur 10 000 simulations de rendements annuels (loi normale). Montants arrondis à l'unité.",
        fontSize: 7.5,
        color: C.piedPage,
      },
    ],
    footer: (page, total) => ({
      columns: [{ text: '' }, { text: `A4 Portrait · Page ${page} sur ${total}`, alignment: 'right', fontSize: 7.5, color: C.piedPage }],
      margin: [28, 8, 28, 16],
    }),
  };
}
