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
    expect(texteProbabilite(10_000, 10_000)).toBe('100,0\u00a0%');
    expect(texteProbabilite(0, 0)).toBe('0,0\u00a0%');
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
