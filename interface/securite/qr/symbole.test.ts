import { describe, expect, it } from 'vitest';
import { puissanceAlpha } from './galois';
import { lireSymbole } from './lecteur.outil-test';
import { matriceDeFonction } from './motifs';
import { symboleQr } from './symbole';
import { LISTE_VERSIONS, MOTS_VERSION, MOT_FORMAT, VERSIONS, type Version } from './versions';

const symbole = (texte: string) => {
  const s = symboleQr(texte);
  if (!s.ok) throw new Error(s.message);
  return s;
};

// Mots de code totaux et bits de reste de la norme, niveau L.
const TOTAUX = [26, 44, 70, 100, 134, 172, 196, 242];
const RESTES = [0, 7, 7, 7, 7, 7, 0, 0];

const REPERE = ['#######', '#.....#', '#.###.#', '#.###.#', '#.###.#', '#.....#', '#######'];

const bloc = (m: boolean[][], l: number, c: number, cote: number) =>
  Array.from({ length: cote }, (_, i) => m[l + i]!.slice(c, c + cote).map((s) => (s ? '#' : '.')).join(''));

/** Centre tombant dans la zone 9 × 9 (repère, séparateur, format) d'un des trois coins. */
const surRepere = (l: number, c: number, n: number) => (l < 9 && (c < 9 || c >= n - 8)) || (l >= n - 8 && c < 9);

describe('motifs de fonction', () => {
  it.each(LISTE_VERSIONS)('version %i : modules libres = mots de code × 8 + bits de reste', (v) => {
    const carac = VERSIONS[v];
    const m = matriceDeFonction(v, carac);
    const libres = m.fonction.reduce((n, f) => n + (f ? 0 : 1), 0);
    expect(libres).toBe(TOTAUX[v - 1]! * 8 + RESTES[v - 1]!);
  });

  it.each(LISTE_VERSIONS)('version %i : repères, séparateurs, synchronisation, alignement, module sombre', (v) => {
    const { modules: m, taille: n } = symbole('x'.repeat(VERSIONS[v].motsDonnees - 2));
    for (const [l, c] of [[0, 0], [0, n - 7], [n - 7, 0]] as const) expect(bloc(m, l, c, 7)).toEqual(REPERE);
    for (let i = 0; i < 8; i++) {
      expect([m[7]![i], m[i]![7], m[7]![n - 1 - i], m[i]![n - 8], m[n - 8]![i], m[n - 1 - i]![7]]).toEqual(Array(6).fill(false));
    }
    for (let i = 8; i <= n - 9; i++) expect([m[6]![i], m[i]![6]]).toEqual([i % 2 === 0, i % 2 === 0]);
    expect(m[n - 8]![8]).toBe(true);
    const centres = VERSIONS[v].centresAlignement;
    const attendus = centres.flatMap((l) => centres.map((c) => [l, c] as const)).filter(([l, c]) => !surRepere(l, c, n));
    expect(attendus.length).toBe(v === 1 ? 0 : v < 7 ? 1 : 6);
    for (const [l, c] of attendus) expect(bloc(m, l - 2, c - 2, 5)).toEqual(['#####', '#...#', '#.#.#', '#...#', '#####']);
  });
});

describe('informations de format et de version', () => {
  it.each(LISTE_VERSIONS)('version %i : deux copies du format, bit de poids fort d’abord dans l’ordre de lecture', (v) => {
    const { modules: m, taille: n } = symbole('format');
    const bits = (coords: [number, number][]) => coords.reduce((mot, [l, c]) => (mot << 1) | (m[l]![c] ? 1 : 0), 0);
    // Autour du repère haut-gauche : rangée 8 de gauche à droite (colonne 6 sautée), puis colonne 8 en montant.
    const premiere: [number, number][] = [[8, 0], [8, 1], [8, 2], [8, 3], [8, 4], [8, 5], [8, 7], [8, 8], [7, 8], [5, 8], [4, 8], [3, 8], [2, 8], [1, 8], [0, 8]];
    // Seconde copie : colonne 8 en remontant depuis le bas, puis rangée 8 vers la droite.
    const seconde: [number, number][] = [
      ...Array.from({ length: 7 }, (_, i): [number, number] => [n - 1 - i, 8]),
      ...Array.from({ length: 8 }, (_, i): [number, number] => [8, n - 8 + i]),
    ];
    expect([bits(premiere), bits(seconde)]).toEqual([MOT_FORMAT, MOT_FORMAT]);
  });

  it.each(LISTE_VERSIONS)('version %i : blocs de version présents en 7 et 8 seulement', (v) => {
    const carac = VERSIONS[v];
    const fonctions = matriceDeFonction(v, carac);
    const { modules: m, taille: n } = symbole('v'.repeat(carac.motsDonnees - 2));
    const coins: [number, number][] = [];
    for (let i = 17; i >= 0; i--) coins.push([Math.floor(i / 3), n - 11 + (i % 3)]);
    const mot = MOTS_VERSION[v as Version];
    if (mot === undefined) {
      expect(coins.some(([l, c]) => fonctions.estFonction(l, c) || fonctions.estFonction(c, l))).toBe(false);
      return;
    }
    const haut = coins.reduce((w, [l, c]) => (w << 1) | (m[l]![c] ? 1 : 0), 0);
    const gauche = coins.reduce((w, [l, c]) => (w << 1) | (m[c]![l] ? 1 : 0), 0);
    expect([haut, gauche]).toEqual([mot, mot]);
  });
});

describe('données placées', () => {
  const ENCODEUR = new TextEncoder();

  it.each([
    ['', 1],
    ['http://192.168.1.23:47820/rejoindre-equipe?invite=123456', 4],
    ['Équipe retraite — invitation 15 min ✓ 😀', 3],
    ['z'.repeat(134), 6],
    ['é'.repeat(77), 7],
    ['€'.repeat(64), 8],
  ])('%j relu sans erreur (version %i)', (texte, version) => {
    const s = symbole(texte);
    expect(s.version).toBe(version);
    const carac = VERSIONS[s.version];
    const fonctions = matriceDeFonction(s.version, carac);
    const lu = lireSymbole(s.modules, (l, c) => !fonctions.estFonction(l, c), carac.motsDonnees, carac.blocs, carac.motsCorrectionParBloc, puissanceAlpha);
    expect(lu.syndromesNuls).toBe(true);
    expect([...lu.octets]).toEqual([...ENCODEUR.encode(texte)]);
  });

  it('le même texte donne toujours le même symbole', () => {
    expect(symbole('stable').modules).toEqual(symbole('stable').modules);
  });
});
