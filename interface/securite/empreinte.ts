// Empreintes des PIN et mots de passe : PBKDF2-HMAC-SHA-256, sel aléatoire par compte.
import { hexVersOctets, octetsVersHex } from './hex';
import { pbkdf2Sha256 } from './pbkdf2';

/** Une seule constante pour toutes les dérivations (PIN, mots de passe, sauvegardes). */
export const ITERATIONS_PBKDF2 = 600000;

/** Longueur d'une empreinte : 32 octets, soit 64 chiffres hexadécimaux. */
export const OCTETS_EMPREINTE = 32;

/**
 * Empreinte d'un secret : le texte tel quel en UTF-8 (ni rognage ni normalisation),
 * le sel lu paire de chiffres par paire de chiffres ; 64 chiffres hexadécimaux minuscules.
 */
export async function deriverEmpreinte(
  secret: string,
  selHex: string,
  iterations: number = ITERATIONS_PBKDF2,
): Promise<string> {
  const octets = await pbkdf2Sha256(
    new TextEncoder().encode(secret),
    hexVersOctets(selHex),
    iterations,
    OCTETS_EMPREINTE,
  );
  return octetsVersHex(octets);
}

/** Vérification d'un secret : dérivé avec le sel du compte puis comparé, texte à texte, à l'empreinte enregistrée. */
export async function verifierEmpreinte(
  secret: string,
  selHex: string,
  empreinteHex: string,
  iterations: number = ITERATIONS_PBKDF2,
): Promise<boolean> {
  return (await deriverEmpreinte(secret, selHex, iterations)) === empreinteHex;
}
