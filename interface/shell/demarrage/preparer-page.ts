// Réglages posés sur la page par le script en ligne, avant la feuille de style et la première
// image : famille de caractères de la plateforme, thème mémorisé (pas d'éclair clair en sombre).
import type { StockageCleValeur } from '../../stockage/cle-valeur';
import { policeGenerique } from '../../hote/police';
import { lireThemeAppareil } from './theme';

export function preparerPage(racine: HTMLElement, agent: string, stockage: StockageCleValeur | null): void {
  if (policeGenerique(agent)) racine.dataset.police = 'generique';
  racine.setAttribute('data-theme', lireThemeAppareil(stockage));
}
