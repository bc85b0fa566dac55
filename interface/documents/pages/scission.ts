// Rangées plus hautes qu'une page (note de 4 000 caractères, centaines de lignes courtes) :
// coupées entre deux lignes de texte en morceaux qui tiennent chacun sur une page, dans le PDF
// comme à l'impression. Les morceaux suivants répètent la rubrique suivie de « (suite) ».

import type { DocumentA4 } from '../document-a4';
import { lignesAffichees, nombreLignes, type LigneAffichee } from './lignes-texte';
import { margeCellule } from './metriques-tableau';
import { hauteurRangee, type MesureSupport } from './mesures';

export const MARQUE_SUITE = '(suite)';

/** Colonne de rubrique d'une colonne de valeurs : paires (rubrique, valeur) d'une fiche, première colonne ailleurs. */
function colonneRubrique(doc: DocumentA4, k: number): number | undefined {
  if (doc.sorte === 'fiche') return k % 2 === 1 ? k - 1 : undefined;
  return k > 0 ? 0 : undefined;
}

/** Place d'une rangée seule sur n'importe quelle page, dans chaque support. */
export function placeRangee(supports: readonly MesureSupport[]): number {
  return Math.min(...supports.map((m) => Math.min(m.capacitePremiere, m.capaciteSuivante) - m.enteteTableau));
}

/** Place d'une rangée seule sur une page sans l'en-tête du document, dans chaque support. */
const placeSuivante = (supports: readonly MesureSupport[]) => Math.min(...supports.map((m) => m.capaciteSuivante - m.enteteTableau));

/**
 * Morceaux d'une rangée trop haute : le premier tient où qu'il tombe (première page comprise), les
 * suivants ouvrent chacun une page sans en-tête du document et la remplissent.
 */
function morceauxRangee(doc: DocumentA4, ligne: readonly string[], r: number, supports: readonly MesureSupport[], premiere: number) {
  const n = doc.entetes.length;
  const cellules = Array.from({ length: n }, (_, k) => String(ligne[k] ?? ''));
  const alignements = doc.alignementsCellules?.[r];
  const taille = Math.max(...supports.map((m) => m.style.taille));
  const largeurs = cellules.map((_, k) => Math.min(...supports.map((m) => m.style.largeursTexte[k]!)));
  const lignes: LigneAffichee[][] = cellules.map((c, k) => lignesAffichees(c, largeurs[k]!, taille));
  const total = Math.max(...lignes.map((l) => l.length));
  const texte = (k: number, a: number, b: number) => {
    const l = lignes[k]!;
    if (a >= l.length) return '';
    return cellules[k]!.slice(l[a]!.debut, l[Math.min(b, l.length) - 1]!.fin);
  };
  const morceau = (a: number, b: number): string[] => {
    const m = cellules.map((_, k) => texte(k, a, b));
    if (a === 0) return m;
    cellules.forEach((_, k) => {
      const c = colonneRubrique(doc, k);
      if (c === undefined || m[k] === '' || m[c] !== '') return;
      // rubrique répétée quand elle est courte, sinon la seule marque
      const rubrique = nombreLignes(cellules[c]!, largeurs[c]!, taille) <= 2 ? cellules[c]!.trim() : '';
      m[c] = rubrique === '' ? MARQUE_SUITE : `${rubrique} ${MARQUE_SUITE}`;
    });
    return m;
  };
  const suivante = Math.max(premiere, placeSuivante(supports));
  const tient = (m: readonly string[], place: number) => supports.every((s) => hauteurRangee(m, alignements, s.style) <= place);

  // Lignes de texte d'un morceau, au plus : la place moins les marges, divisée par la ligne la plus haute.
  const s0 = supports[0]!.style;
  const hauteurLigne = Math.max(...supports.map((m) => m.style.taille * m.style.interligne));
  const marges = Math.max(...supports.map((m) => 2 * m.style.paddingVertical + m.style.filet));
  const marge = margeCellule(alignements?.[0]);
  const estime = (place: number) =>
    Math.max(1, Math.floor((place - marges - (marge ? marge[1] + marge[3] : 0)) / (hauteurLigne || s0.taille)));

  const morceaux: string[][] = [];
  for (let a = 0; a < total; ) {
    const place = a === 0 ? premiere : suivante;
    let nb = Math.min(estime(place), total - a);
    let m = morceau(a, a + nb);
    while (nb > 1 && !tient(m, place)) {
      nb -= 1;
      m = morceau(a, a + nb);
    }
    morceaux.push(m);
    a += nb;
  }
  return morceaux;
}

/** Document dont chaque rangée tient sur une page ; le même s'il n'y avait rien à couper. */
export function scinderLignesHautes(doc: DocumentA4, supports: readonly MesureSupport[]): DocumentA4 {
  if (doc.entetes.length === 0 || doc.lignes.length === 0) return doc;
  const place = placeRangee(supports);
  const hautes = doc.lignes.map((_, r) => supports.some((m) => m.lignes[r]! > place));
  if (!hautes.includes(true)) return doc;
  const lignes: (readonly string[])[] = [];
  const origines: number[] = [];
  const alignements: NonNullable<DocumentA4['alignementsCellules']>[number][] = [];
  doc.lignes.forEach((ligne, r) => {
    const morceaux = hautes[r] ? morceauxRangee(doc, ligne, r, supports, place) : [ligne];
    for (const m of morceaux) {
      lignes.push(m);
      origines.push(doc.originesLignes?.[r] ?? r);
      alignements.push(doc.alignementsCellules?.[r] ?? []);
    }
  });
  return {
    ...doc,
    lignes,
    originesLignes: origines,
    ...(doc.alignementsCellules ? { alignementsCellules: alignements } : {}),
  };
}
