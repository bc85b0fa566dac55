import { describe, expect, it } from 'vitest';
import { module1, module2 } from '../../modules';
import type { DefinitionChamp } from '../../modules/types';
import { casePleineLargeur, valeurPageFiche } from './resume-fiche';

const champ = (module: typeof module1, cle: string) => module.champs.find((c) => c.cle === cle) as DefinitionChamp;

describe('case de la page fiche sur toute la largeur', () => {
  it.each([
    ['montant au maximum : une ligne entière', champ(module1, 'montant_attendu'), 9007199254740991, true],
    ['montant calculé de mille milliards', champ(module1, 'reste_a_payer'), 1_000_000_000_000, true],
    ['montant ordinaire', champ(module1, 'montant_attendu'), 85_000_000, false],
    ['montant de 18 caractères (« 1 000 000 000 FCFA »)', champ(module1, 'montant_attendu'), 1_000_000_000, false],
    ['nombre entier qui n’est pas un montant', champ(module2, 'quantite'), 9007199254740991, false],
    ['notes, même courtes', champ(module1, 'observations'), 'court', true],
    ['texte de 27 caractères', champ(module1, 'intitule_plan'), 'x'.repeat(27), true],
    ['texte de 26 caractères', champ(module1, 'intitule_plan'), 'x'.repeat(26), false],
  ])('%s', (_nom, c, valeur, attendu) => {
    expect(casePleineLargeur(c, valeurPageFiche(c, valeur, 'FCFA'))).toBe(attendu);
  });
});
