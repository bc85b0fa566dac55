import { describe, expect, it } from 'vitest';
import { forcePhrase } from './force-phrase';

describe('force de la phrase secrète', () => {
  it.each([
    ['', 'trop courte'],
    ['abcde', 'trop courte'],
    // « é » décomposé : 5 caractères à l'écran, 6 unités
    ['cafe\u0301s', 'trop courte'],
    ['aaaaaaaaaaaa', 'faible'],
    ['123456789', 'faible'],
    ['azertyuiop', 'faible'],
    ['Motdepasse12', 'moyenne'],
    ['Pointe-Noire', 'bonne'],
    ['phrase de famille 2026', 'très bonne'],
    ['Ma tante Élise habite à Pointe-Noire depuis 1998 !', 'très bonne'],
  ])('« %s » : %s', (phrase, libelle) => {
    expect(forcePhrase(phrase).libelle).toBe(libelle);
  });

  it('un caractère répété ne rend pas une phrase longue plus forte', () => {
    expect(forcePhrase('a'.repeat(200)).niveau).toBe(1);
  });
});
