// Jetons d'appareil remis par l'appareil maître après une connexion réussie, un par identifiant.
// Présentés à la connexion suivante, ils épargnent à ce téléphone les freins qu'un autre appareil
// déclenche sur le compte ; ils ne remplacent jamais le PIN et ne sont pas des jetons de session.
// Dans le stockage local : ils survivent à la fermeture de l'onglet.
import { ecrireJson, estObjet, lireJson, type StockageCleValeur } from '../../documents/stockage-cle-valeur';

export const CLE_JETONS_APPAREIL = 'nakori-wifi-jetons-appareil-v1';
/** Identifiants retenus au plus sur un appareil (les plus anciens partent). */
export const JETONS_APPAREIL_MAX = 16;

const FORME = /^[0-9a-f]{64}$/;
const normaliser = (identifiant: string) => identifiant.trim().toLowerCase();

interface JetonAppareil {
  identifiant: string;
  jeton: string;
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

/** Retient le jeton reçu (un texte d'une autre forme est ignoré) ; l'identifiant devient le plus récent. */
export function retenirJetonAppareil(stockage: StockageCleValeur | null, identifiant: string, jeton: unknown): void {
  const id = normaliser(identifiant);
  if (id === '' || typeof jeton !== 'string' || !FORME.test(jeton)) return;
  const autres = lire(stockage).filter((e) => e.identifiant !== id);
  ecrireJson(stockage, CLE_JETONS_APPAREIL, [...autres.slice(-(JETONS_APPAREIL_MAX - 1)), { identifiant: id, jeton }]);
}
