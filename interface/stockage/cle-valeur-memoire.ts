// Stockage clé-valeur en mémoire, pour les tests et les navigateurs sans localStorage.

import type { StockageCleValeur } from './cle-valeur';

export class StockageMemoire implements StockageCleValeur {
  readonly valeurs = new Map<string, string>();
  /** Simule un stockage plein : toute écriture échoue. */
  plein = false;

  getItem(cle: string): string | null {
    return this.valeurs.get(cle) ?? null;
  }
  setItem(cle: string, valeur: string): void {
    if (this.plein) throw new DOMException('Quota dépassé', 'QuotaExceededError');
    this.valeurs.set(cle, String(valeur));
  }
  removeItem(cle: string): void {
    this.valeurs.delete(cle);
  }
}
