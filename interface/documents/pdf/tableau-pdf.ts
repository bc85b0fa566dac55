// Tableau du PDF : en-tête répété, zébrure, totaux, marges de cellule et filets.

import type { AlignementCellule, Densite } from '../alignement';
import { COULEURS_DOCUMENT as C } from '../couleurs-document';
import type { DocumentA4 } from '../document-a4';
import type { Orientation } from '../orientations';
import type { ContenuPdf, DispositionTableau } from './types-pdf';

const PADDING_VERTICAL: Record<Densite, number> = { compact: 3, normal: 4.8, confort: 7.2 };
const PADDING_PAYSAGE: Record<Densite, number> = { compact: 3.5, normal: 5, confort: 7.5 };

const densiteSure = (d: unknown): Densite => (d === 'compact' || d === 'confort' ? d : 'normal');

export function taillePoliceTableau(orientation: Orientation, nbColonnes: number): number {
  const n = Math.max(1, nbColonnes);
  if (orientation === 'landscape') return n >= 8 ? 8 : 8.5;
  return n >= 6 ? 8.2 : 9;
}

export function paddingCellules(orientation: Orientation, densite: unknown): { vertical: number; horizontal: number } {
  const d = densiteSure(densite);
  const paysage = PADDING_PAYSAGE[d];
  return {
    vertical: PADDING_VERTICAL[d],
    horizontal: orientation === 'landscape' ? paysage : Math.max(3.5, paysage - 0.5),
  };
}

/** Alignement vertical et marge propre rendus en marges [gauche, haut, droite, bas]. */
export function margeCellule(a: Partial<AlignementCellule> | undefined): [number, number, number, number] | undefined {
  if (!a) return undefined;
  const s = a.pad === 'confort' ? 4 : a.pad === 'compact' ? 1.5 : 2.5;
  if (a.v === 'top') return [0, 0, 0, 2 * s];
  if (a.v === 'bottom') return [0, 2 * s, 0, 0];
  if (a.pad === 'confort') return [0, 4, 0, 4];
  return undefined;
}

function dispositionTableau(padding: { vertical: number; horizontal: number }): DispositionTableau {
  const epaisseur = (bord: boolean) => (bord ? 0.9 : 0.65);
  return {
    // Filets épais en haut, sous l'en-tête et en bas ; bords gauche et droit épais.
    hLineWidth: (i, n) => epaisseur(i === 0 || i === 1 || i === n.table.body.length),
    vLineWidth: (i, n) => epaisseur(i === 0 || i === (n.table.widths?.length ?? n.table.body[0]?.length ?? 0)),
    hLineColor: (i, n) => (i === 0 || i === n.table.body.length ? C.ligneExterieure : C.ligneInterieure),
    vLineColor: (i, n) =>
      i === 0 || i === (n.table.widths?.length ?? n.table.body[0]?.length ?? 0) ? C.ligneExterieure : C.ligneInterieure,
    paddingLeft: () => padding.horizontal,
    paddingRight: () => padding.horizontal,
    paddingTop: () => padding.vertical,
    paddingBottom: () => padding.vertical,
  };
}

/** Ligne ramenée au nombre de colonnes : cellules manquantes vides, cellules en trop retirées. */
const ajuster = (ligne: readonly string[], n: number): string[] =>
  Array.from({ length: n }, (_, k) => String(ligne[k] ?? ''));

function avecMarge(cellule: Record<string, unknown>, a: Partial<AlignementCellule> | undefined) {
  const marge = margeCellule(a);
  return marge ? { ...cellule, margin: marge } : cellule;
}

export function tableauPdf(doc: DocumentA4): ContenuPdf | undefined {
  const n = doc.entetes.length;
  if (n === 0) return undefined;
  const alignement = (k: number) => doc.alignements?.[k] ?? 'left';

  const entete = doc.entetes.map((texte, k) => {
    const a = doc.alignementsEntetes?.[k];
    return avecMarge(
      { text: texte, bold: true, color: C.blanc, fillColor: C.bleu, alignment: a?.h ?? alignement(k) },
      a,
    );
  });
  const corps = doc.lignes.map((ligne, r) =>
    ajuster(ligne, n).map((texte, k) => {
      const a = doc.alignementsCellules?.[r]?.[k];
      const cellule: Record<string, unknown> = { text: texte };
      // « left » est l'alignement par défaut du générateur : l'omettre lui épargne un style par cellule.
      const h = a?.h ?? alignement(k);
      if (h !== 'left') cellule.alignment = h;
      if (r % 2 === 1) cellule.fillColor = C.zebre;
      return avecMarge(cellule, a);
    }),
  );
  const totaux =
    doc.ligneTotaux && doc.ligneTotaux.length > 0
      ? [ajuster(doc.ligneTotaux, n).map((texte, k) => ({ text: texte, bold: true, fillColor: C.totaux, alignment: alignement(k) }))]
      : [];
  const largeurs = doc.largeursColonnes?.length === n ? [...doc.largeursColonnes] : Array.from({ length: n }, () => '*');

  return {
    table: {
      headerRows: 1,
      dontBreakRows: true,
      widths: largeurs,
      body: [entete, ...corps, ...totaux],
    },
    layout: dispositionTableau(paddingCellules(doc.orientation, doc.densiteTableau)),
    fontSize: taillePoliceTableau(doc.orientation, n),
  };
}
