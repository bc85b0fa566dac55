// PBKDF2-HMAC-SHA-256 par Web Crypto (contexte sécurisé uniquement).

/** crypto.subtle, absent des pages servies en HTTP simple (appareils secondaires). */
export function subtleDisponible(): SubtleCrypto | undefined {
  const c = globalThis.crypto as Crypto | undefined;
  const subtle = c?.subtle;
  return subtle && typeof subtle.importKey === 'function' && typeof subtle.deriveBits === 'function'
    ? subtle
    : undefined;
}

export async function pbkdf2WebCrypto(
  subtle: SubtleCrypto,
  motDePasse: Uint8Array,
  sel: Uint8Array,
  iterations: number,
  octets: number,
): Promise<Uint8Array> {
  // Copies : Web Crypto exige des vues sur un ArrayBuffer ordinaire.
  const cle = await subtle.importKey('raw', new Uint8Array(motDePasse), 'PBKDF2', false, ['deriveBits']);
  const bits = await subtle.deriveBits(
    { name: 'PBKDF2', hash: 'SHA-256', salt: new Uint8Array(sel), iterations },
    cle,
    octets * 8,
  );
  return new Uint8Array(bits);
}
