// @vitest-environment happy-dom
import { describe, expect, it } from 'vitest';
import { StockageMemoire } from '../../stockage/cle-valeur-memoire';
import type { StockageCleValeur } from '../../stockage/cle-valeur';
import { preparerPage } from './preparer-page';
import { CLE_THEME } from './theme';

const LINUX = 'Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/17.0 Safari/605.1.15';
const WINDOWS = 'Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120.0 Safari/537.36 Edg/120.0';
const avecTheme = (t: string) => {
  const s = new StockageMemoire();
  s.setItem(CLE_THEME, t);
  return s;
};
const casse: StockageCleValeur = {
  getItem: () => {
    throw new Error('SecurityError');
  },
  setItem: () => undefined,
  removeItem: () => undefined,
};

describe('page préparée avant la première image', () => {
  it.each<[string, string, StockageCleValeur | null, string | undefined, string]>([
    ['Linux, thème sombre mémorisé', LINUX, avecTheme('sombre'), 'generique', 'sombre'],
    ['Windows, rien de mémorisé', WINDOWS, new StockageMemoire(), undefined, 'clair'],
    ['valeur inconnue', WINDOWS, avecTheme('violet'), undefined, 'clair'],
    ['stockage qui refuse la lecture', LINUX, casse, 'generique', 'clair'],
    ['sans stockage', WINDOWS, null, undefined, 'clair'],
  ])('%s', (_, agent, stockage, police, theme) => {
    const racine = document.createElement('html');
    racine.setAttribute('data-theme', 'clair');
    preparerPage(racine, agent, stockage);
    expect(racine.dataset.police).toBe(police);
    expect(racine.getAttribute('data-theme')).toBe(theme);
  });
});
