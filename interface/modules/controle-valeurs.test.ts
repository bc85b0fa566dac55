// Fiches reçues (paquet, sauvegarde, téléphone) : un nombre écrit en texte selon la règle du
// formulaire est rangé comme le nombre ; le reste est laissé au contrôle, qui le refuse.
import { describe, expect, it } from 'vitest';
import { erreurFiche, nombresDeFiche } from './controle-valeurs';
import { module1 } from './module1';

describe('nombres écrits en texte dans une fiche reçue', () => {
  it.each([
    ['« 1 000 »', '1 000', 1000],
    ['espaces insécables', '85\u00a0000\u202f000', 85_000_000],
    ['vide', '', ''],
    ['blancs seuls', '  ', ''],
    ['lettres : laissées, puis refusées', 'abc', 'abc'],
    ['décimale : laissée, puis refusée', '12,5', '12,5'],
    ['au-delà du maximum : laissé, puis refusé', '9007199254740992', '9007199254740992'],
    ['déjà un nombre', 42, 42],
  ])('%s', (_, recu, attendu) => {
    const fiche = { id: 'a', intitule_plan: '1 000', montant_attendu: recu };
    const rangee = nombresDeFiche(module1, fiche);
    expect(rangee.montant_attendu).toBe(attendu);
    expect(rangee.intitule_plan, 'un texte reste un texte').toBe('1 000');
    expect(erreurFiche(module1, rangee) === undefined).toBe(typeof attendu === 'number' || attendu === '');
  });

  it('rien à changer : la même fiche, sans copie', () => {
    const fiche = { id: 'a', montant_attendu: 5 };
    expect(nombresDeFiche(module1, fiche)).toBe(fiche);
  });
});
