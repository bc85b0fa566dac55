// Marqueur de session : l'id du compte connecté, dans le stockage de session de la fenêtre.
import type { StockageCleValeur } from '../stockage/cle-valeur';
import { estActif, type Compte } from '../securite/compte';

export const CLE_SESSION = 'nakori-session-uid';

export const RAISON_DEMARRAGE = 'Saisissez votre code PIN à 6 chiffres pour accéder à vos données locales.';
export const RAISON_MANUELLE = 'Session verrouillée manuellement.';
export const RAISON_INACTIVITE = "Verrouillage automatique après 15 minutes d'inactivité.";
export const RAISON_ARRIERE_PLAN = 'Verrouillage automatique après 15 minutes en arrière-plan.';

/** sessionStorage quand il existe et répond ; sinon null (la session redemandera le PIN). */
export function stockageSession(): StockageCleValeur | null {
  try {
    return (globalThis as { sessionStorage?: StockageCleValeur }).sessionStorage ?? null;
  } catch {
    return null;
  }
}

export function lireMarqueurSession(stockage: StockageCleValeur | null): string | null {
  try {
    return stockage?.getItem(CLE_SESSION) ?? null;
  } catch {
    return null;
  }
}

export function ecrireMarqueurSession(stockage: StockageCleValeur | null, compteId: string): void {
  try {
    stockage?.setItem(CLE_SESSION, compteId);
  } catch {
    // sans marqueur, un rechargement redemandera le PIN
  }
}

export function effacerMarqueurSession(stockage: StockageCleValeur | null): void {
  try {
    stockage?.removeItem(CLE_SESSION);
  } catch {
    // idem
  }
}

/** Compte rouvert au démarrage : celui du marqueur, s'il existe et est actif. */
export function compteDeSession(comptes: readonly Compte[], marqueur: string | null): Compte | null {
  if (!marqueur) return null;
  const compte = comptes.find((c) => c.id === marqueur);
  return compte && estActif(compte) ? compte : null;
}
