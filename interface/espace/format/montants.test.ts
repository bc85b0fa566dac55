import { describe, expect, it } from 'vitest';
import { evaluerIndicateurs, module1 } from '../../modules';
import { formaterMontant, formaterTotal } from './montants';
import { totalColonne } from '../liste/liste-affichee';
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
    [9007199254740991, undefined, '9 007 199 254 740 991 FCFA'],
    // au-delà du plus grand entier exact : dit, jamais un chiffre arrondi
    [9007199254740992, undefined, 'Montant hors limites (plus de 9 007 199 254 740 991)'],
    [1e21, undefined, 'Montant hors limites (plus de 9 007 199 254 740 991)'],
    [Infinity, undefined, 'Montant hors limites (plus de 9 007 199 254 740 991)'],
    [-1e24, undefined, 'Montant hors limites (moins de -9 007 199 254 740 991)'],
  ])('%s (%s) → %s', (valeur, devise, attendu) => {
    expect(formaterMontant(valeur, devise)).toBe(attendu);
  });

  it('sépare les groupes par une espace simple U+0020', () => {
    expect(formaterMontant(1234567)).toBe('1\u0020234\u0020567\u0020FCFA');
  });
});

describe('totaux et indicateurs au-delà du maximum', () => {
  const MAX = 9007199254740991;
  const plans = [
    { montant_attendu: MAX, montant_verse: MAX, reste_a_payer: 0, statut: 'En cours' },
    { montant_attendu: MAX, montant_verse: 1, reste_a_payer: MAX - 1, statut: 'En cours' },
  ];

  it('l’indicateur dont la somme dépasse le dit au lieu d’un chiffre arrondi', () => {
    const [encaisse, reste] = evaluerIndicateurs(module1, plans);
    expect(formaterTotal(encaisse!.valeur)).toBe('Total hors limites (plus de 9 007 199 254 740 991)');
    expect(formaterTotal(reste!.valeur)).toBe('9 007 199 254 740 990 FCFA');
  });

  it('la ligne de totaux du téléphone aussi', () => {
    expect(formaterTotal(totalColonne(plans, 'montant_attendu'), 'CDF')).toBe('Total hors limites (plus de 9 007 199 254 740 991)');
    expect(formaterTotal(totalColonne(plans.slice(0, 1), 'montant_attendu'), 'CDF')).toBe('9 007 199 254 740 991 CDF');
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
