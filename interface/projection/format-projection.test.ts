import { describe, expect, it } from 'vitest';
import { dixiemesDePourcent, textePoints, textePourcentage, texteProbabilite } from './format-projection';

describe('textes des chiffres de la projection', () => {
  // k / n × 100 au dixième, moitiés vers le haut, en entiers : (k·1000)/n en flottant se trompe
  // au dixième (0,0285 × 1000 = 28,499…), d'où des écarts entre l'écran et le PDF.
  it('probabilité au dixième, la même pour toutes les valeurs de k sur 10 000', () => {
    for (let k = 0; k <= 10_000; k++) expect(dixiemesDePourcent(k, 10_000)).toBe(Math.round(k / 10));
    expect(texteProbabilite(285, 10_000)).toBe('2,9\u00a0%');
    expect(texteProbabilite(7834, 10_000)).toBe('78,3\u00a0%');
    expect(texteProbabilite(7835, 10_000)).toBe('78,4\u00a0%');
    expect(texteProbabilite(2, 3)).toBe('66,7\u00a0%');
  });

  // Un chemin manqué sur 10 000 ne s'affiche jamais « 100 % », un seul réussi jamais « 0 % ».
  it.each([
    [10_000, 10_000, '100\u00a0%'],
    [9_999, 10_000, '99,9\u00a0%'],
    [9_998, 10_000, '99,9\u00a0%'],
    [9_995, 10_000, '99,9\u00a0%'],
    [9_994, 10_000, '99,9\u00a0%'],
    [9_989, 10_000, '99,9\u00a0%'],
    [9_984, 10_000, '99,8\u00a0%'],
    [1_999, 2_000, '99,9\u00a0%'],
    [1, 10_000, 'moins de 0,1\u00a0%'],
    [4, 10_000, 'moins de 0,1\u00a0%'],
    [5, 10_000, '0,1\u00a0%'],
    [0, 10_000, '0\u00a0%'],
    [0, 0, '0\u00a0%'],
  ])('%i chemins sur %i : %s', (k, n, attendu) => {
    expect(texteProbabilite(k, n)).toBe(attendu);
  });

  it('pourcentage au-delà de 1 000 % et écarts en points', () => {
    expect(textePourcentage(100_000)).toBe('plus de 1 000\u00a0%');
    expect(textePourcentage(1000)).toBe('1 000\u00a0%');
    expect(textePourcentage(129)).toBe('129\u00a0%');
    expect(textePoints(42)).toBe('+4,2 points');
    expect(textePoints(-8)).toBe('−0,8 point');
    expect(textePoints(0)).toBe('0 point');
    expect(textePoints(-20)).toBe('−2 points');
  });
});
