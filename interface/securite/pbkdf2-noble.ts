// PBKDF2-HMAC-SHA-256 en JavaScript pur (@noble/hashes), dernier recours.
import { pbkdf2Async } from '@noble/hashes/pbkdf2.js';
import { sha256 } from '@noble/hashes/sha2.js';

export function pbkdf2Noble(
  motDePasse: Uint8Array,
  sel: Uint8Array,
  iterations: number,
  octets: number,
): Promise<Uint8Array> {
  // La version asynchrone rend la main régulièrement : l'écran reste réactif.
  return pbkdf2Async(sha256, motDePasse, sel, { c: iterations, dkLen: octets });
}
