// Accès minimal au stockage clé-valeur de l'appareil (localStorage dans l'application).

export interface StockageCleValeur {
  getItem(cle: string): string | null;
  setItem(cle: string, valeur: string): void;
  removeItem(cle: string): void;
}

/** localStorage quand il existe et répond ; sinon null (préférences par défaut). */
export function stockageLocal(): StockageCleValeur | null {
  try {
    const s = (globalThis as { localStorage?: StockageCleValeur }).localStorage;
    return s ?? null;
  } catch {
    return null;
  }
}

/** JSON lu sous la clé ; undefined si absent, illisible ou stockage indisponible. */
export function lireJson(stockage: StockageCleValeur | null, cle: string): unknown {
  if (!stockage) return undefined;
  try {
    const texte = stockage.getItem(cle);
    return texte === null ? undefined : (JSON.parse(texte) as unknown);
  } catch {
    return undefined;
  }
}

/** Écrit le JSON ; un stockage plein ou absent est ignoré sans bruit. */
export function ecrireJson(stockage: StockageCleValeur | null, cle: string, valeur: unknown): void {
  if (!stockage) return;
  try {
    stockage.setItem(cle, JSON.stringify(valeur));
  } catch {
    // stockage plein ou refusé : les valeurs en mémoire restent utilisées
  }
}

export function effacerCle(stockage: StockageCleValeur | null, cle: string): void {
  if (!stockage) return;
  try {
    stockage.removeItem(cle);
  } catch {
    // sans effet : la lecture suivante retombera sur les défauts ou l'ancienne valeur
  }
}

export const estObjet = (v: unknown): v is Record<string, unknown> =>
  typeof v === 'object' && v !== null && !Array.isArray(v);
