// Empreinte SHA-256 d'un texte (UTF-8), en 64 chiffres hexadécimaux minuscules.
import { sha256 } from '@noble/hashes/sha2.js';
import { octetsVersHex } from '../securite/hex';

const encodeur = new TextEncoder();

/**
 * Version synchrone (bibliothèque) : obligatoire à l'intérieur d'une transaction IndexedDB,
 * qu'une attente sur crypto.subtle laisserait se valider avant l'écriture.
 */
export function empreinteSha256Sync(texte: string): string {
  return octetsVersHex(sha256(encodeur.encode(texte)));
}

/** crypto.subtle quand il existe ; sinon (appareil secondaire en HTTP simple) la bibliothèque. */
export async function empreinteSha256(texte: string): Promise<string> {
  const subtle = (globalThis.crypto as Crypto | undefined)?.subtle;
  if (!subtle || typeof subtle.digest !== 'function') return empreinteSha256Sync(texte);
  const condensat = await subtle.digest('SHA-256', encodeur.encode(texte));
  return octetsVersHex(new Uint8Array(condensat));
}
