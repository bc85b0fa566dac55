// Jetons d'appareil remis par l'appareil maître après une connexion réussie, un par identifiant.
// Présentés à la connexion suivante, ils épargnent à ce téléphone les freins qu'un autre appareil
// déclenche sur le compte ; ils ne remplacent jamais le PIN et ne sont pas des jetons de session.
// Dans le stockage local : ils survivent à la fermeture de l'onglet. Le sel du compte (il n'est pas
// secret) est gardé à côté : après un rechargement, le téléphone peut se connecter même quand
// l'appareil maître refuse le sel à cause d'un appareil hostile.
import { ecrireJson, estObjet, lireJson, type StockageCleValeur } from '../../stockage/cle-valeur';

export const CLE_JETONS_APPAREIL = 'nakori-wifi-jetons-appareil-v1';
/** Identifiants retenus au plus sur un appareil (les plus anciens partent). */
export const JETONS_APPAREIL_MAX = 16;

const FORME = /^[0-9a-f]{64}$/;
const FORME_SEL = /^[0-9a-f]{1,256}$/i;
const normaliser = (identifiant: string) => identifiant.trim().toLowerCase();

interface JetonAppareil {
  identifiant: string;
  jeton: string;
  sel?: string;
  aMotDePasse?: boolean;
}

/** Sel du compte et présence d'un mot de passe, connus à la dernière connexion réussie. */
export interface SelGarde {
  sel: string;
  aMotDePasse: boolean;
}

/** Jetons lisibles, du plus ancien au plus récent ; une valeur abîmée se lit vide. */
function lire(stockage: StockageCleValeur | null): JetonAppareil[] {
  const v = lireJson(stockage, CLE_JETONS_APPAREIL);
  if (!Array.isArray(v)) return [];
  return v.filter(
    (e): e is JetonAppareil => estObjet(e) && typeof e.identifiant === 'string' && typeof e.jeton === 'string' && FORME.test(e.jeton),
  );
}

/** Jeton de cet appareil pour l'identifiant, ou vide. */
export function lireJetonAppareil(stockage: StockageCleValeur | null, identifiant: string): string {
  const id = normaliser(identifiant);
  return lire(stockage).find((e) => e.identifiant === id)?.jeton ?? '';
}

/** Sel gardé avec le jeton de l'identifiant, ou null (ancienne entrée, valeur abîmée). */
export function lireSelGarde(stockage: StockageCleValeur | null, identifiant: string): SelGarde | null {
  const id = normaliser(identifiant);
  const e = lire(stockage).find((x) => x.identifiant === id);
  if (!e || typeof e.sel !== 'string' || !FORME_SEL.test(e.sel)) return null;
  return { sel: e.sel, aMotDePasse: e.aMotDePasse === true };
}

/**
 * Retient le jeton reçu (un texte d'une autre forme est ignoré), avec le sel de la connexion
 * réussie ; l'identifiant devient le plus récent.
 */
export function retenirJetonAppareil(
  stockage: StockageCleValeur | null,
  identifiant: string,
  jeton: unknown,
  sel?: SelGarde,
): void {
  const id = normaliser(identifiant);
  if (id === '' || typeof jeton !== 'string' || !FORME.test(jeton)) return;
  const autres = lire(stockage).filter((e) => e.identifiant !== id);
  const entree: JetonAppareil = sel && FORME_SEL.test(sel.sel) ? { identifiant: id, jeton, ...sel } : { identifiant: id, jeton };
  ecrireJson(stockage, CLE_JETONS_APPAREIL, [...autres.slice(-(JETONS_APPAREIL_MAX - 1)), entree]);
}
