// Aléa sûr : octets, sels et UUID v4.
// crypto.getRandomValues existe aussi en HTTP simple ; crypto.randomUUID non.
import { octetsVersHex } from './hex';

/** Limite de crypto.getRandomValues par appel. */
const MAX_PAR_TIRAGE = 65536;

function sourceAleatoire(): Crypto {
  const c = globalThis.crypto as Crypto | undefined;
  if (!c || typeof c.getRandomValues !== 'function') {
    throw new Error(
      "Source d'aléa sécurisée indisponible sur cet appareil : impossible de créer un sel ou un identifiant. Utilisez un navigateur récent.",
    );
  }
  return c;
}

/** n octets tirés de la source d'aléa sécurisée de la plateforme. */
export function octetsAleatoires(n: number): Uint8Array {
  if (!Number.isInteger(n) || n < 0) throw new RangeError(`Nombre d'octets invalide : ${n}.`);
  const c = sourceAleatoire();
  const octets = new Uint8Array(n);
  for (let debut = 0; debut < n; debut += MAX_PAR_TIRAGE) {
    c.getRandomValues(octets.subarray(debut, Math.min(n, debut + MAX_PAR_TIRAGE)));
  }
  return octets;
}

/** Sel neuf : deux chiffres hexadécimaux minuscules par octet (16 octets par défaut). */
export function genererSelHex(nbOctets = 16): string {
  return octetsVersHex(octetsAleatoires(nbOctets));
}

/** UUID version 4 aléatoire, au format 8-4-4-4-12 en minuscules. */
export function uuidV4(): string {
  const c = globalThis.crypto as Crypto | undefined;
  if (c && typeof c.randomUUID === 'function') return c.randomUUID();
  const o = octetsAleatoires(16);
  o[6] = (o[6]! & 0x0f) | 0x40; // version 4
  o[8] = (o[8]! & 0x3f) | 0x80; // variante RFC 4122
  const h = octetsVersHex(o);
  return `${h.slice(0, 8)}-${h.slice(8, 12)}-${h.slice(12, 16)}-${h.slice(16, 20)}-${h.slice(20)}`;
}
