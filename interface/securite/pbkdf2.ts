// PBKDF2-HMAC-SHA-256 : Web Crypto quand il existe, sinon le noyau wasm, sinon @noble/hashes.
import { pbkdf2Noble } from './pbkdf2-noble';
import { compilerNoyauPbkdf2, pbkdf2Wasm } from './pbkdf2-wasm';
import { pbkdf2WebCrypto, subtleDisponible } from './pbkdf2-web-crypto';

export type MoteurPbkdf2 = 'web-crypto' | 'wasm' | 'noble';

/** Moteur qu'utilisera la prochaine dérivation sur cet appareil. */
export async function moteurPbkdf2(): Promise<MoteurPbkdf2> {
  if (subtleDisponible()) return 'web-crypto';
  return (await compilerNoyauPbkdf2()) ? 'wasm' : 'noble';
}

function verifierParametres(iterations: number, octets: number): void {
  if (!Number.isSafeInteger(iterations) || iterations < 1) {
    throw new RangeError(`Nombre d'itérations PBKDF2 invalide : ${iterations} (entier positif attendu).`);
  }
  if (!Number.isSafeInteger(octets) || octets < 1 || octets > 1024) {
    throw new RangeError(`Longueur de clé PBKDF2 invalide : ${octets} octets (1 à 1024 attendus).`);
  }
}

/** Dérivation PBKDF2-HMAC-SHA-256 brute, asynchrone. */
export async function pbkdf2Sha256(
  motDePasse: Uint8Array,
  sel: Uint8Array,
  iterations: number,
  octets: number,
): Promise<Uint8Array> {
  verifierParametres(iterations, octets);
  const subtle = subtleDisponible();
  if (subtle) return pbkdf2WebCrypto(subtle, motDePasse, sel, iterations, octets);
  const module = await compilerNoyauPbkdf2();
  if (module) return pbkdf2Wasm(module, motDePasse, sel, iterations, octets);
  return pbkdf2Noble(motDePasse, sel, iterations, octets);
}
