// Tableau du PDF : en-tête sur chaque page, zébrure, totaux, marges de cellule et filets.

import type { AlignementCellule } from '../alignement';
import { COULEURS_DOCUMENT as C } from '../couleurs-document';
import type { DocumentA4 } from '../document-a4';
import type { PageApercu } from '../pages/lignes-par-page';
import { fractionsColonnes, margeCellule, paddingCellules, pourcentColonne, taillePoliceTableau } from '../pages/metriques-tableau';
import type { ContenuPdf, DispositionTableau } from './types-pdf';

export { margeCellule, paddingCellules, taillePoliceTableau };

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

/**
 * Un tableau par page, chacun avec sa rangée d'en-tête, la page suivante commençant par un saut :
 * le PDF a les pages de la page imprimable et de l'aperçu. Les totaux ferment le dernier.
 */
export function tableauxPdf(doc: DocumentA4, pages: readonly PageApercu[]): ContenuPdf[] {
  const n = doc.entetes.length;
  if (n === 0) return [];
  const alignement = (k: number) => doc.alignements?.[k] ?? 'left';

  const entete = () =>
    doc.entetes.map((texte, k) => {
      const a = doc.alignementsEntetes?.[k];
      return avecMarge(
        { text: texte, bold: true, color: C.blanc, fillColor: C.bleu, alignment: a?.h ?? alignement(k) },
        a,
      );
    });
  const rangee = (r: number) =>
    ajuster(doc.lignes[r] ?? [], n).map((texte, k) => {
      const a = doc.alignementsCellules?.[r]?.[k];
      const cellule: Record<string, unknown> = { text: texte };
      // « left » est l'alignement par défaut du générateur : l'omettre lui épargne un style par cellule.
      const h = a?.h ?? alignement(k);
      if (h !== 'left') cellule.alignment = h;
      if ((doc.originesLignes?.[r] ?? r) % 2 === 1) cellule.fillColor = C.zebre;
      return avecMarge(cellule, a);
    });
  const totaux =
    doc.ligneTotaux && doc.ligneTotaux.length > 0
      ? [ajuster(doc.ligneTotaux, n).map((texte, k) => ({ text: texte, bold: true, fillColor: C.totaux, alignment: alignement(k) }))]
      : [];
  // Largeurs fixes : une cellule longue ne prend jamais la place des autres colonnes.
  const largeurs = fractionsColonnes(doc).map(pourcentColonne);
  const disposition = dispositionTableau(paddingCellules(doc.orientation, doc.densiteTableau));
  const taille = taillePoliceTableau(doc.orientation, n);

  return pages.map((page, p) => {
    const corps = Array.from({ length: page.nombre }, (_, i) => rangee(page.debut + i));
    const tableau: Record<string, unknown> = {
      table: {
        headerRows: 1,
        dontBreakRows: true,
        widths: largeurs,
        body: [entete(), ...corps, ...(p === pages.length - 1 ? totaux : [])],
      },
      layout: disposition,
      fontSize: taille,
    };
    if (p > 0) tableau.pageBreak = 'before';
    return tableau;
  });
}
