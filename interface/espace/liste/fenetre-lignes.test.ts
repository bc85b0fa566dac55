import { describe, expect, it } from 'vitest';
import { couvre, fenetreVisible, ligneA, sommesHauteurs } from './fenetre-lignes';

// cinq lignes : 40, 60, 40, 100, 40 → bords 0, 40, 100, 140, 240, 280
const hauteurs = [40, 60, 40, 100, 40];
const sommes = sommesHauteurs(hauteurs.length, (i) => hauteurs[i]!);

describe('fenêtre de lignes', () => {
  it('hauteurs cumulées', () => {
    expect([...sommes]).toEqual([0, 40, 100, 140, 240, 280]);
  });

  it.each([
    [-10, 0],
    [0, 0],
    [39.9, 0],
    [40, 1],
    [139, 2],
    [140, 3],
    [279, 4],
    [5000, 4],
  ])('ordonnée %d → ligne %d', (y, ligne) => {
    expect(ligneA(sommes, y)).toBe(ligne);
  });

  it.each([
    ['haut du tableau', 0, 50, { debut: 0, fin: 2 }],
    ['milieu', 110, 150, { debut: 2, fin: 4 }],
    ['bande sous le tableau', 1000, 2000, { debut: 4, fin: 5 }],
    ['bande au-dessus du tableau', -500, -100, { debut: 0, fin: 1 }],
    ['tout', -100, 5000, { debut: 0, fin: 5 }],
  ])('%s', (_, haut, bas, attendu) => {
    expect(fenetreVisible(sommes, haut, bas)).toEqual(attendu);
  });

  it('tableau vide', () => {
    expect(fenetreVisible(sommesHauteurs(0, () => 40), 0, 800)).toEqual({ debut: 0, fin: 0 });
  });

  it('couverture', () => {
    expect(couvre({ debut: 10, fin: 50 }, { debut: 12, fin: 40 })).toBe(true);
    expect(couvre({ debut: 10, fin: 50 }, { debut: 9, fin: 40 })).toBe(false);
    expect(couvre({ debut: 10, fin: 50 }, { debut: 12, fin: 51 })).toBe(false);
  });
});
