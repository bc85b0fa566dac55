// Thème clair ou sombre : attribut data-theme de la racine du document, mémorisé par
// appareil et par compte.
import type { StockageCleValeur } from '../../stockage/cle-valeur';
import type { Theme } from '../../ecrans/ecrans';

export const CLE_THEME = 'nakori-theme';
export const cleThemeCompte = (compteId: string) => `${CLE_THEME}-${compteId}`;

function lire(stockage: StockageCleValeur | null, cle: string): string | null {
  try {
    return stockage?.getItem(cle) ?? null;
  } catch {
    return null;
  }
}

function ecrire(stockage: StockageCleValeur | null, cle: string, valeur: string): void {
  try {
    stockage?.setItem(cle, valeur);
  } catch {
    // stockage indisponible : le thème vaut pour cette session seulement
  }
}

/** Thème de l'appareil au démarrage : « sombre » seulement s'il est mémorisé tel quel. */
export function lireThemeAppareil(stockage: StockageCleValeur | null): Theme {
  return lire(stockage, CLE_THEME) === 'sombre' ? 'sombre' : 'clair';
}

/** Thème mémorisé pour ce compte, ou null quand il n'en a pas. */
export function lireThemeCompte(stockage: StockageCleValeur | null, compteId: string): Theme | null {
  const v = lire(stockage, cleThemeCompte(compteId));
  return v === 'sombre' || v === 'clair' ? v : null;
}

/** Applique le thème à la racine du document et l'écrit pour l'appareil et le compte connecté. */
export function appliquerTheme(
  theme: Theme,
  compteId: string | null,
  stockage: StockageCleValeur | null,
  racineDoc: HTMLElement | null = globalThis.document?.documentElement ?? null,
): void {
  racineDoc?.setAttribute('data-theme', theme);
  ecrire(stockage, CLE_THEME, theme);
  if (compteId) ecrire(stockage, cleThemeCompte(compteId), theme);
}

export const themeInverse = (t: Theme): Theme => (t === 'clair' ? 'sombre' : 'clair');
