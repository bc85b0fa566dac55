import { describe, expect, it } from 'vitest';
import { StockageMemoire } from '../stockage/cle-valeur-memoire';
import { CLE_HYPOTHESES, CLE_HYPOTHESES_V1, ecrireHypotheses, HYPOTHESES_DEFAUT, lireHypotheses } from './hypotheses';

describe('hypothèses gardées par appareil', () => {
  it('relit ce qui est écrit, et remplace chaque valeur absente ou hors bornes par son défaut', () => {
    const s = new StockageMemoire();
    expect(lireHypotheses(s)).toEqual(HYPOTHESES_DEFAUT);
    const h = { ...HYPOTHESES_DEFAUT, rendement: 6.5, inflation: 2, ageActuel: 45, ageFin: 85, epargneSaisie: 120000, nominal: true, actifs: { a1: 'vendre' as const } };
    ecrireHypotheses(s, h);
    expect(lireHypotheses(s)).toEqual(h);
    s.setItem(CLE_HYPOTHESES, JSON.stringify({ rendement: 99, inflation: '3', volatilite: 12, epargneSaisie: -5, ageActuel: 4, actifs: { a: 'brûler', b: 'revenu' } }));
    expect(lireHypotheses(s)).toEqual({ ...HYPOTHESES_DEFAUT, volatilite: 12, actifs: { b: 'revenu' } });
    s.setItem(CLE_HYPOTHESES, '{illisible');
    expect(lireHypotheses(s)).toEqual(HYPOTHESES_DEFAUT);
    expect(lireHypotheses(null)).toEqual(HYPOTHESES_DEFAUT);
  });

  it("reprend l'ancienne clé sans sa durée de retraite (ancien défaut de 20 ans)", () => {
    const s = new StockageMemoire();
    s.setItem(CLE_HYPOTHESES_V1, JSON.stringify({ rendement: 7, inflation: 2.5, volatilite: 15, dureeRetraite: 20, epargneSaisie: 50000 }));
    expect(lireHypotheses(s)).toEqual({ ...HYPOTHESES_DEFAUT, rendement: 7, inflation: 2.5, volatilite: 15, epargneSaisie: 50000 });
  });
});
