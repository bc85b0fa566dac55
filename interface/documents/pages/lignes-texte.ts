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

/** Morceau de texte d'une ligne affichée : [debut, fin) dans le texte d'origine. */
export interface LigneAffichee {
  debut: number;
  fin: number;
}

/**
 * Lignes affichées d'un texte, aux mêmes coupures que `nombreLignes` (même nombre de lignes) :
 * sert à couper une cellule trop haute pour une page entre deux lignes, sans rien perdre.
 */
export function lignesAffichees(texte: string, largeur: number, taille: number, gras = false): LigneAffichee[] {
  const utile = Math.max(largeur, taille);
  const espace = largeurTexte(' ', taille, gras);
  const lignes: LigneAffichee[] = [];
  const paragraphe = /[^\r\n]*(\r\n|\r|\n|$)/g;
  for (let m = paragraphe.exec(texte); m !== null; m = paragraphe.exec(texte)) {
    const debutP = m.index;
    const contenu = m[0].slice(0, m[0].length - m[1]!.length);
    let ligne: LigneAffichee | undefined;
    let courante = 0;
    const mots = /[^ \t]+/g;
    for (let w = mots.exec(contenu); w !== null; w = mots.exec(contenu)) {
      const debut = debutP + w.index;
      const l = largeurTexte(w[0], taille, gras);
      if (ligne && courante > 0 && courante + espace + l <= utile) {
        courante += espace + l;
        ligne.fin = debut + w[0].length;
        continue;
      }
      if (l <= utile) {
        ligne = { debut, fin: debut + w[0].length };
        lignes.push(ligne);
        courante = l;
        continue;
      }
      // Mot plus large que la colonne : coupé en morceaux égaux, comme le compte `nombreLignes`.
      const morceaux = Math.ceil(l / (utile * 0.95));
      const caracteres = Array.from(w[0]);
      const parMorceau = Math.ceil(caracteres.length / morceaux);
      let position = debut;
      for (let i = 0; i < morceaux; i++) {
        const bout = caracteres.slice(i * parMorceau, (i + 1) * parMorceau).join('');
        if (bout === '') break;
        ligne = { debut: position, fin: position + bout.length };
        position += bout.length;
        lignes.push(ligne);
      }
      courante = l - (morceaux - 1) * utile * 0.95;
    }
    if (!ligne) lignes.push({ debut: debutP, fin: debutP + contenu.length });
    if (m[1] === '') break;
  }
  return lignes;
}
