import { describe, expect, it } from 'vitest';
import { repartirEnLignes } from './disposition-formulaire';
import { pourcentagesLigne } from './pourcentages-ligne';

describe('repartirEnLignes', () => {
  // Poids en entrée ; lignes attendues écrites en poids.
  it.each<[string, number[], number[][]]>([
    ['ligne pleine à 100', [40, 20, 20, 20, 20], [[40, 20, 20], [20, 20]]],
    ['pleine largeur seule sur sa ligne', [20, 100, 20, 20], [[20], [100], [20, 20]]],
    ['champ court isolé rejoint la ligne précédente jusqu’à 115', [40, 40, 20, 10], [[40, 40, 20, 10]]],
    ['cinquième champ : la précédente cède son dernier champ', [20, 20, 20, 20, 20], [[20, 20, 20], [20, 20]]],
    ['trop lourd pour rejoindre : échange', [30, 30, 30, 30], [[30, 30], [30, 30]]],
    ['isolé de poids 40 : rien ne bouge', [30, 30, 30, 40], [[30, 30, 30], [40]]],
    ['précédente de pleine largeur : rien ne bouge', [100, 20], [[100], [20]]],
    ['précédente d’un seul champ trop lourde : rien ne bouge', [95, 30], [[95], [30]]],
    ['précédente d’un seul champ : il la rejoint', [90, 20], [[90, 20]]],
    ['aucun champ', [], []],
  ])('%s', (_, poids, attendu) => {
    const lignes = repartirEnLignes(poids).map((l) => l.map((i) => poids[i]));
    expect(lignes).toEqual(attendu);
    // l'ordre des champs est conservé
    expect(repartirEnLignes(poids).flat()).toEqual(poids.map((_, i) => i));
  });
});

describe('pourcentagesLigne', () => {
  it.each<[number[], number[]]>([
    [[100], [100]],
    [[30], [100]],
    [[0, 0, 0], [34, 33, 33]],
    [[20, 40, 20, 20], [20, 40, 20, 20]],
    [[20, 20, 20, 20], [25, 25, 25, 25]],
    // points manquants : plus grande fraction, puis plus gros poids, puis position
    [[20, 10, 20, 20], [29, 14, 29, 28]],
    [[30, 10, 20, 20], [38, 12, 25, 25]],
    [[20, 20, 20], [34, 33, 33]],
    // ligne à 110 : le petit champ garde ses 10 %
    [[40, 40, 20, 10], [36, 36, 18, 10]],
    // points en trop repris au plus grand, sans descendre sous 10
    [[15, 200], [10, 90]],
  ])('%j → %j', (poids, attendu) => {
    const parts = pourcentagesLigne(poids);
    expect(parts).toEqual(attendu);
    expect(parts.reduce((s, p) => s + p, 0)).toBe(100);
  });
});
