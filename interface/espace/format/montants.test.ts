import { describe, expect, it } from 'vitest';
import { formaterMontant } from './montants';
import { paysDuCode, PAYS } from './pays';

describe('formaterMontant', () => {
  it.each([
    [85000000, undefined, '85 000 000 FCFA'],
    [1500.5, undefined, '1 501 FCFA'],
    [-1200, undefined, '-1 200 FCFA'],
    ['', undefined, '0 FCFA'],
    [0.5, undefined, '1 FCFA'],
    [999, undefined, '999 FCFA'],
    [1000, undefined, '1 000 FCFA'],
    ['abc', undefined, '0 FCFA'],
    [undefined, undefined, '0 FCFA'],
    [null, undefined, '0 FCFA'],
    ['63500000', undefined, '63 500 000 FCFA'],
    [85000000, 'CDF', '85 000 000 CDF'],
    // -0,4 s'arrondit à zéro : pas de « -0 »
    [-0.4, undefined, '0 FCFA'],
    [-1.5, undefined, '-1 FCFA'],
    [100000, undefined, '100 000 FCFA'],
    [Infinity, undefined, '0 FCFA'],
    [1e21, undefined, '1 000 000 000 000 000 000 000 FCFA'],
  ])('%s (%s) → %s', (valeur, devise, attendu) => {
    expect(formaterMontant(valeur, devise)).toBe(attendu);
  });

  it('sépare les groupes par une espace simple U+0020', () => {
    expect(formaterMontant(1234567)).toBe('1\u0020234\u0020567\u0020FCFA');
  });
});

describe('paysDuCode', () => {
  it.each([
    ['CD', 'République démocratique du Congo', 'CDF'],
    ['SN', 'Sénégal', 'FCFA'],
    ['XX', 'République du Congo', 'FCFA'],
    ['', 'République du Congo', 'FCFA'],
    [undefined, 'République du Congo', 'FCFA'],
  ])('%s → %s', (code, nom, devise) => {
    const pays = paysDuCode(code);
    expect(pays.nom).toBe(nom);
    expect(pays.deviseAffichee).toBe(devise);
  });

  it('treize pays aux codes distincts', () => {
    expect(PAYS).toHaveLength(13);
    expect(new Set(PAYS.map((p) => p.code)).size).toBe(13);
  });
});
