import { describe, expect, it } from 'vitest';
import { StockageMemoire } from '../documents/stockage-memoire';
import { CLE_HYPOTHESES, ecrireHypotheses, HYPOTHESES_DEFAUT, lireHypotheses } from './hypotheses';

describe('hypothèses gardées par appareil', () => {
  it('relit ce qui est écrit, et remplace chaque valeur absente ou hors bornes par son défaut', () => {
    const s = new StockageMemoire();
    expect(lireHypotheses(s)).toEqual(HYPOTHESES_DEFAUT);
    ecrireHypotheses(s, { rendement: 6.5, inflation: 2, volatilite: 15, dureeRetraite: 25, epargneSaisie: 120000 });
    expect(lireHypotheses(s)).toEqual({ rendement: 6.5, inflation: 2, volatilite: 15, dureeRetraite: 25, epargneSaisie: 120000 });
    s.setItem(CLE_HYPOTHESES, JSON.stringify({ rendement: 99, inflation: '3', volatilite: 12, epargneSaisie: -5 }));
    expect(lireHypotheses(s)).toEqual({ ...HYPOTHESES_DEFAUT, volatilite: 12 });
    s.setItem(CLE_HYPOTHESES, '{illisible');
    expect(lireHypotheses(s)).toEqual(HYPOTHESES_DEFAUT);
    expect(lireHypotheses(null)).toEqual(HYPOTHESES_DEFAUT);
  });
});
