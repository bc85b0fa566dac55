// Place d'un texte : coupure aux espaces, mot coupé seulement s'il déborde seul, sauts de ligne gardés.
import { describe, expect, it } from 'vitest';
import { largeurTexte, lignesAffichees, nombreLignes } from './lignes-texte';

const T = 9;
const l = (texte: string) => largeurTexte(texte, T);

describe('nombre de lignes', () => {
  it.each([
    ['texte vide : une ligne', '', 100, 1],
    ['mot qui tient tout juste : une ligne (jamais « R/u/b/r/i/q/u/e »)', 'Rubrique', l('Rubrique'), 1],
    ['date qui tient : une ligne', '20/08/2049', l('20/08/2049') + 0.1, 1],
    ['deux mots trop larges ensemble : coupés à l’espace', 'Litige Validé', Math.max(l('Litige'), l('Validé')) + 0.1, 2],
    ['deux mots qui tiennent ensemble', 'Litige Validé', l('Litige Validé') + 0.1, 1],
    ['sauts de ligne gardés, ligne vide comprise', 'a\n\nb\r\nc', 100, 4],
    ['espaces multiples comptés une fois', 'a     b', l('a b') + 0.1, 1],
  ])('%s', (_cas, texte, largeur, lignes) => {
    expect(nombreLignes(texte, largeur, T)).toBe(lignes);
  });

  it('un mot plus large que la colonne est coupé sur autant de lignes qu’il faut', () => {
    const mot = 'anticonstitutionnellement'.repeat(3);
    const largeur = l(mot) / 3;
    expect(nombreLignes(mot, largeur, T)).toBeGreaterThanOrEqual(3);
    expect(nombreLignes(`court ${mot}`, largeur, T)).toBe(nombreLignes(mot, largeur, T) + 1);
  });

  it('le gras est un peu plus large : une ligne pleine en régulier déborde en gras', () => {
    const texte = 'Information enregistrée';
    expect(nombreLignes(texte, l(texte), T)).toBe(1);
    expect(nombreLignes(texte, l(texte), T, true)).toBe(2);
  });

  it('caractères hors table (émojis) comptés larges', () => {
    expect(largeurTexte('👨‍👩‍👧', 10)).toBeGreaterThan(largeurTexte('MMM', 10));
  });
});

describe('lignes affichées', () => {
  const mot = 'anticonstitutionnellement'.repeat(3);
  it.each([
    ['vide', '', 100],
    ['sauts de ligne, ligne vide et fin par un saut', 'a\n\nb\r\nc\n', 100],
    ['prose coupée aux espaces', 'Versements constatés au relevé, écarts expliqués par les changements. '.repeat(8), 120],
    ['mot plus large que la colonne entre deux mots', `court ${mot} suite`, l(mot) / 3],
    ['espaces seules', '   ', 50],
  ])('%s : autant de lignes que le compte, chaque caractère visible dans une ligne', (_cas, texte, largeur) => {
    const lignes = lignesAffichees(texte, largeur, T);
    expect(lignes).toHaveLength(nombreLignes(texte, largeur, T));
    const visibles = lignes.map((x) => texte.slice(x.debut, x.fin)).join('').replace(/\s/g, '');
    expect(visibles).toBe(texte.replace(/\s/g, ''));
    lignes.forEach((x) => expect(largeurTexte(texte.slice(x.debut, x.fin), T)).toBeLessThanOrEqual(Math.max(largeur, T) + 0.01));
  });
});
