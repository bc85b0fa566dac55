import { describe, expect, it } from 'vitest';
import { avancerDixAns, grilleMois, moisInitial, reculerDixAns } from './calendrier';

describe('calendrier', () => {
  it.each([
    [11, 2026, 6, 30], // le 1er novembre 2026 est un dimanche
    [6, 2026, 0, 30], // lundi
    [2, 2028, 1, 29],
    [2, 2027, 0, 28],
    [1, 1920, 3, 31],
  ])('grille %i/%i : %i cases vides, %i jours', (mois, annee, vides, jours) => {
    expect(grilleMois(mois, annee)).toEqual({ vides, jours });
  });

  it.each([
    [1925, reculerDixAns, 1920],
    [1935, reculerDixAns, 1925],
    [2045, avancerDixAns, 2050],
    [2030, avancerDixAns, 2040],
  ])('%i → %i bornes 1920–2050', (annee, f, attendu) => {
    expect(f(annee)).toBe(attendu);
  });

  it('s’ouvre sur le mois de la valeur valide, sinon le mois courant', () => {
    const maintenant = new Date(2026, 10, 20);
    expect(moisInitial('14/05/2023', maintenant)).toEqual({ mois: 5, annee: 2023 });
    expect(moisInitial('31/02/2023', maintenant)).toEqual({ mois: 11, annee: 2026 });
    expect(moisInitial('', maintenant)).toEqual({ mois: 11, annee: 2026 });
  });
});
