// Hauteurs estimées d'un document sur un support (PDF ou page imprimable), en points :
// ce que la pagination doit faire tenir sur chaque page.

import type { AlignementCellule } from '../alignement';
import { fonctionSignataire, nomSignataire, villeSignature, type DocumentA4 } from '../document-a4';
import { nombreLignes } from './lignes-texte';
import { fractionsColonnes, margeCellule, paddingCellules, taillePoliceTableau } from './metriques-tableau';

export interface MesureSupport {
  /** Place du tableau et de la fin du document sur la première page, puis sur les suivantes. */
  capacitePremiere: number;
  capaciteSuivante: number;
  /** Rangée d'en-tête, répétée sur chaque page. */
  enteteTableau: number;
  /** Hauteur de chaque rangée du corps. */
  lignes: readonly number[];
  /** Totaux et bloc de signature, sur la dernière page. */
  fin: number;
  /** Texte des cellules du tableau sur ce support. */
  style: StyleTableau;
}

/** Texte d'une ligne de tableau dans sa colonne. */
export interface StyleTableau {
  /** Largeur utile du texte de chaque colonne. */
  largeursTexte: readonly number[];
  taille: number;
  interligne: number;
  paddingVertical: number;
  /** Filet sous la rangée. */
  filet: number;
}

/** Largeur utile du texte de chaque colonne d'un tableau de largeur `largeur`. */
export function largeursTexte(doc: DocumentA4, largeur: number, filet: number): number[] {
  const { horizontal } = paddingCellules(doc.orientation, doc.densiteTableau);
  return fractionsColonnes(doc).map((f) => f * largeur - 2 * horizontal - filet);
}

export function styleTableau(doc: DocumentA4, largeur: number, interligne: number, filet: number): StyleTableau {
  return {
    largeursTexte: largeursTexte(doc, largeur, filet),
    taille: taillePoliceTableau(doc.orientation, doc.entetes.length),
    interligne,
    paddingVertical: paddingCellules(doc.orientation, doc.densiteTableau).vertical,
    filet,
  };
}

/** Rangée : la plus haute de ses cellules, marges propres comprises. */
export function hauteurRangee(
  cellules: readonly string[],
  alignements: readonly (Partial<AlignementCellule> | undefined)[] | undefined,
  s: StyleTableau,
  gras = false,
): number {
  let haute = 0;
  s.largeursTexte.forEach((largeur, k) => {
    const marge = margeCellule(alignements?.[k]);
    const texte = nombreLignes(cellules[k] ?? '', largeur, s.taille, gras) * s.taille * s.interligne;
    haute = Math.max(haute, texte + (marge ? marge[1] + marge[3] : 0));
  });
  return haute + 2 * s.paddingVertical + s.filet;
}

/** Rangées d'en-tête, du corps et des totaux d'un tableau. */
export function rangees(doc: DocumentA4, s: StyleTableau) {
  const totaux = doc.ligneTotaux && doc.ligneTotaux.length > 0 ? hauteurRangee(doc.ligneTotaux, undefined, s, true) : 0;
  return {
    entete: hauteurRangee(doc.entetes, doc.alignementsEntetes, s, true),
    lignes: doc.lignes.map((l, r) => hauteurRangee(l, doc.alignementsCellules?.[r], s)),
    totaux,
  };
}

/** Textes du bloc de signature. */
export function textesSignature(doc: DocumentA4) {
  const s = doc.structure;
  return {
    faitA: `Fait à ${villeSignature(s)}, le ${doc.dateDocument}`,
    fonction: fonctionSignataire(s),
    nom: nomSignataire(s),
  };
}

/** Lignes d'un bloc de textes, chacun à sa taille. */
export const hauteurTextes = (
  textes: readonly { texte: string; taille: number; gras?: boolean }[],
  largeur: number,
  interligne: number,
) => textes.reduce((h, t) => h + nombreLignes(t.texte, largeur, t.taille, t.gras) * t.taille * interligne, 0);
