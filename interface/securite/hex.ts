// Conversions octets ⇄ texte hexadécimal.

const CHIFFRES = '0123456789abcdef';

/** Deux chiffres minuscules par octet, quartet haut d'abord. */
export function octetsVersHex(octets: Uint8Array): string {
  let texte = '';
  for (const octet of octets) texte += CHIFFRES[octet >> 4]! + CHIFFRES[octet & 15]!;
  return texte;
}

function valeurChiffre(code: number): number {
  if (code >= 48 && code <= 57) return code - 48; // 0-9
  const minuscule = code | 0x20;
  if (minuscule >= 97 && minuscule <= 102) return minuscule - 87; // a-f
  return -1;
}

/**
 * Chaque paire de chiffres donne un octet ; un chiffre isolé en fin de texte est ignoré.
 * Un caractère non hexadécimal est refusé plutôt que lu comme zéro.
 */
export function hexVersOctets(texte: string): Uint8Array {
  const octets = new Uint8Array(texte.length >> 1);
  for (let i = 0; i < octets.length; i++) {
    const haut = valeurChiffre(texte.charCodeAt(2 * i));
    const bas = valeurChiffre(texte.charCodeAt(2 * i + 1));
    if (haut < 0 || bas < 0) {
      throw new Error(
        `Texte hexadécimal invalide : « ${texte.slice(2 * i, 2 * i + 2)} » en position ${2 * i + 1} n'est pas un octet hexadécimal.`,
      );
    }
    octets[i] = (haut << 4) | bas;
  }
  return octets;
}
