// Place d'un texte en Roboto : largeur, et nombre de lignes une fois coupé aux espaces dans une
// colonne, comme le font le générateur PDF et le navigateur (un mot n'est coupé que s'il est
// à lui seul plus large que la colonne). L'estimation penche du côté large.

import { chasseCaractere } from './chasses-roboto';

/** Le gras (Roboto Medium) est un peu plus large que le régulier. */
const FACTEUR_GRAS = 1.04;

// Largeurs en em des textes déjà mesurés : les mêmes mots reviennent de ligne en ligne.
const MEMOIRE_MAX = 20000;
const memoire = new Map<string, number>();

function largeurEm(texte: string): number {
  let em = memoire.get(texte);
  if (em === undefined) {
    em = 0;
    for (const c of texte) em += chasseCaractere(c.codePointAt(0)!);
    if (memoire.size >= MEMOIRE_MAX) memoire.clear();
    memoire.set(texte, em);
  }
  return em;
}

/** Largeur d'un texte d'une seule ligne, dans l'unité de `taille`. */
export function largeurTexte(texte: string, taille: number, gras = false): number {
  return largeurEm(texte) * taille * (gras ? FACTEUR_GRAS : 1);
}

/** Lignes d'un paragraphe sans saut de ligne. */
function lignesParagraphe(paragraphe: string, largeur: number, taille: number, gras: boolean): number {
  const espace = largeurTexte(' ', taille, gras);
  let lignes = 1;
  let courante = 0;
  for (const mot of paragraphe.split(/[ \t]+/)) {
    if (mot === '') continue;
    const l = largeurTexte(mot, taille, gras);
    if (courante > 0 && courante + espace + l <= largeur) {
      courante += espace + l;
      continue;
    }
    if (courante > 0) lignes += 1;
    if (l <= largeur) {
      courante = l;
    } else {
      // Mot plus large que la colonne : coupé entre deux caractères, sur autant de lignes qu'il faut.
      const morceaux = Math.ceil(l / (largeur * 0.95));
      lignes += morceaux - 1;
      courante = l - (morceaux - 1) * largeur * 0.95;
    }
  }
  return lignes;
}

/** Lignes d'un texte dans une largeur ; chaque saut de ligne est gardé ; un texte vide tient une ligne. */
export function nombreLignes(texte: string, largeur: number, taille: number, gras = false): number {
  const utile = Math.max(largeur, taille);
  return texte
    .split(/\r\n|\r|\n/)
    .reduce((total, paragraphe) => total + lignesParagraphe(paragraphe, utile, taille, gras), 0);
}
