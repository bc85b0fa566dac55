import { describe, expect, it } from 'vitest';
import type { DefinitionChamp } from '../../modules/types';
import { apparierChampsTelephone, largeurEstimee, peutPartagerLigne } from './appariement-telephone';

describe('largeurEstimee', () => {
  it.each([
    ['Montant (FCFA) *', 8.56],
    ['MW@#%', 4.6],
    ['ÉÀZ', 2.04],
    ['mw', 1.56],
    ["il1!.,;:'’|()[] ", 5.12],
    ['frtj-/', 2.52],
    ['aé*', 1.68],
    ['', 0],
  ])('%j → %d', (texte, largeur) => {
    expect(largeurEstimee(texte)).toBe(largeur);
  });
});

const champ = (c: Partial<DefinitionChamp>): DefinitionChamp => ({ cle: 'x', libelle: 'X', type: 'texte', ...c });

describe('peutPartagerLigne', () => {
  it.each<[string, DefinitionChamp, boolean]>([
    ['date', champ({ type: 'date', libelle: 'Date flux', obligatoire: true }), true],
    ['montant au libellé court', champ({ type: 'montant', libelle: 'Montant', obligatoire: true }), true],
    ['montant au libellé long avec devise', champ({ type: 'montant', libelle: 'Rente visée', obligatoire: true }), false],
    ['texte court', champ({ libelle: 'Réf.', court: true }), true],
    ['texte non court', champ({ libelle: 'Réf.' }), false],
    ['textarea', champ({ type: 'textarea', libelle: 'Note' }), false],
    ['référence', champ({ type: 'reference', libelle: 'Code', reference: 'plans_retraite' }), false],
    ['select aux options de 20 caractères', champ({ type: 'select', options: ['a'.repeat(20)] }), true],
    ['select avec une option de 21 caractères', champ({ type: 'select', options: ['a', 'b'.repeat(21)] }), false],
  ])('%s → %s', (_, c, attendu) => {
    expect(peutPartagerLigne(c, 'FCFA')).toBe(attendu);
  });

  it("l'astérisque d'obligation compte dans la largeur", () => {
    // « Montants (FCFA) » 8,24 ; avec « * » 9,12
    expect(peutPartagerLigne(champ({ type: 'montant', libelle: 'Montants' }), 'FCFA')).toBe(true);
    expect(peutPartagerLigne(champ({ type: 'montant', libelle: 'Montants', obligatoire: true }), 'FCFA')).toBe(false);
  });
});

describe('apparierChampsTelephone', () => {
  const P = champ({ type: 'date', libelle: 'Date' });
  const N = champ({ type: 'textarea', libelle: 'Notes' });
  it.each<[string, DefinitionChamp[], string[]]>([
    ['deux partageables', [P, P], ['half', 'half']],
    ['trois partageables : le dernier reste seul', [P, P, P], ['half', 'half', 'full']],
    ['un non partageable rompt l’attente', [P, N, P, P], ['full', 'full', 'half', 'half']],
    ['partageable isolé en fin', [N, P], ['full', 'full']],
    ['aucun champ', [], []],
  ])('%s', (_, champs, attendu) => {
    expect(apparierChampsTelephone(champs, 'FCFA')).toEqual(attendu);
  });
});
