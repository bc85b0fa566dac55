// Mesures du tableau communes au PDF et à la page imprimable : police, marges des cellules,
// largeurs des colonnes.

import type { AlignementCellule, Densite } from '../alignement';
import type { DocumentA4 } from '../document-a4';
import type { Orientation } from '../orientations';

const PADDING_VERTICAL: Record<Densite, number> = { compact: 3, normal: 4.8, confort: 7.2 };
const PADDING_PAYSAGE: Record<Densite, number> = { compact: 3.5, normal: 5, confort: 7.5 };

const densiteSure = (d: unknown): Densite => (d === 'compact' || d === 'confort' ? d : 'normal');

/** Taille des cellules en points selon le nombre de colonnes. */
export function taillePoliceTableau(orientation: Orientation, nbColonnes: number): number {
  const n = Math.max(1, nbColonnes);
  if (orientation === 'landscape') return n >= 8 ? 8 : 8.5;
  return n >= 6 ? 8.2 : 9;
}

/** Marges intérieures des cellules en points, selon la densité du tableau. */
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

/** Fraction de la largeur du tableau prise par chaque colonne : `largeursColonnes` (« 34% ») quand il
 * y en a une par colonne, lisibles et positives, sinon parts égales. */
export function fractionsColonnes(doc: Pick<DocumentA4, 'entetes' | 'largeursColonnes'>): number[] {
  const n = doc.entetes.length;
  const egales = () => Array.from({ length: n }, () => 1 / Math.max(1, n));
  const l = doc.largeursColonnes;
  if (!l || l.length !== n) return egales();
  const fractions = l.map((t) => (/^\s*\d+(\.\d+)?\s*%\s*$/.test(t) ? parseFloat(t) / 100 : NaN));
  return fractions.every((f) => f > 0) ? fractions : egales();
}

/** Largeur d'une colonne en pourcentage, écrite pour le générateur et la feuille de style. */
export const pourcentColonne = (fraction: number): string => `${Math.round(fraction * 1e6) / 1e4}%`;

/** Marges d'une cellule en points [haut, côtés, bas] : celles du PDF, marge propre ajoutée en haut ou en bas. */
export function margesCellulePt(doc: Pick<DocumentA4, 'orientation' | 'densiteTableau'>, a: Partial<AlignementCellule> | undefined): [number, number, number] {
  const p = paddingCellules(doc.orientation, doc.densiteTableau);
  const [, haut, , bas] = margeCellule(a) ?? [0, 0, 0, 0];
  return [p.vertical + haut, p.horizontal, p.vertical + bas];
}

/** Valeur CSS en points, arrondie au centième. */
export const enPt = (x: number): string => `${Math.round(x * 100) / 100}pt`;
