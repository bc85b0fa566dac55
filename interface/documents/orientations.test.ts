import { describe, expect, it } from 'vitest';
import { StockageMemoire } from '../stockage/cle-valeur-memoire';
import {
  CLE_ORIENTATIONS,
  definirOrientation,
  lireOrientations,
  orientationDe,
  orientationRecommandee,
  reinitialiserOrientations,
} from './orientations';

const DEFAUTS = { fiche: 'portrait', liste: 'landscape', vierge: 'landscape', contrat: 'portrait', derniere: 'portrait' };

const avec = (texte: string | null) => {
  const s = new StockageMemoire();
  if (texte !== null) s.setItem(CLE_ORIENTATIONS, texte);
  return s;
};

describe('lireOrientations', () => {
  it.each<[string, string | null, object]>([
    ['clé absente', null, DEFAUTS],
    ['JSON illisible', '{fiche:', DEFAUTS],
    ['tableau', '["landscape"]', DEFAUTS],
    ['null', 'null', DEFAUTS],
    [
      'fiche valide, liste inconnue',
      '{"fiche":"landscape","liste":"diagonale"}',
      { ...DEFAUTS, fiche: 'landscape', liste: 'landscape' },
    ],
    ['valeurs de mauvaise casse ignorées', '{"contrat":"Landscape","vierge":"portrait"}', { ...DEFAUTS, vierge: 'portrait' }],
  ])('%s', (_, texte, attendu) => {
    expect(lireOrientations(avec(texte))).toEqual(attendu);
  });

  it('sans stockage : défauts', () => {
    expect(lireOrientations(null)).toEqual(DEFAUTS);
  });

  it('stockage qui lève à la lecture : défauts', () => {
    const cassé = { getItem: () => { throw new Error('refusé'); }, setItem: () => {}, removeItem: () => {} };
    expect(lireOrientations(cassé)).toEqual(DEFAUTS);
  });
});

describe('definirOrientation', () => {
  it('change la sorte et la dernière, laisse les autres ; relu tel quel', () => {
    const s = new StockageMemoire();
    const prefs = definirOrientation('fiche', 'landscape', s);
    expect(prefs).toEqual({ ...DEFAUTS, fiche: 'landscape', derniere: 'landscape' });
    expect(lireOrientations(s)).toEqual(prefs);
    expect(orientationDe('fiche', s)).toBe('landscape');
    definirOrientation('liste', 'portrait', s);
    expect(lireOrientations(s)).toEqual({ ...DEFAUTS, fiche: 'landscape', liste: 'portrait', derniere: 'portrait' });
  });

  it('écriture refusée : le résultat porte quand même le changement', () => {
    const s = new StockageMemoire();
    s.plein = true;
    expect(definirOrientation('vierge', 'portrait', s)).toEqual({ ...DEFAUTS, vierge: 'portrait' });
    expect(lireOrientations(s)).toEqual(DEFAUTS);
  });

  it('réinitialisation : clé supprimée, défauts rendus', () => {
    const s = new StockageMemoire();
    definirOrientation('fiche', 'landscape', s);
    expect(reinitialiserOrientations(s)).toEqual(DEFAUTS);
    expect(s.getItem(CLE_ORIENTATIONS)).toBeNull();
  });
});

it.each([
  ['liste', 'landscape'],
  ['vierge', 'landscape'],
  ['fiche', 'portrait'],
  ['contrat', 'portrait'],
  ['autre', 'portrait'],
])('orientation recommandée de %s : %s', (sorte, attendu) => {
  expect(orientationRecommandee(sorte)).toBe(attendu);
});
