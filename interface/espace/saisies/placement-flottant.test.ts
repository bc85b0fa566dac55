import { describe, expect, it } from 'vitest';
import { placerFlottant } from './placement-flottant';

const CAL = { largeur: 320, hauteur: 360 };

describe('placement du calendrier dans la fenêtre', () => {
  it.each([
    ['champ à gauche, place dessous', { haut: 100, gauche: 20, largeur: 150, hauteur: 44 }, { largeur: 1280, hauteur: 800 }, { haut: 148, gauche: 20 }],
    ['champ dans la moitié droite d’un téléphone : ramené dans la largeur', { haut: 100, gauche: 201, largeur: 160, hauteur: 44 }, { largeur: 390, hauteur: 844 }, { haut: 148, gauche: 62 }],
    ['bas de fenêtre : ouvert au-dessus', { haut: 600, gauche: 20, largeur: 150, hauteur: 44 }, { largeur: 1280, hauteur: 800 }, { haut: 236, gauche: 20 }],
    ['ni dessus ni dessous : entier, collé en bas', { haut: 200, gauche: 20, largeur: 150, hauteur: 44 }, { largeur: 390, hauteur: 500 }, { haut: 132, gauche: 20 }],
    ['fenêtre plus étroite que le calendrier : bord gauche gardé', { haut: 10, gauche: 50, largeur: 100, hauteur: 40 }, { largeur: 300, hauteur: 900 }, { haut: 54, gauche: 8 }],
  ])('%s', (_nom, ancre, fenetre, attendu) => {
    expect(placerFlottant(ancre, CAL, fenetre)).toEqual(attendu);
  });
});
