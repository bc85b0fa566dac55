// PBKDF2-HMAC-SHA-256 : Web Crypto quand il existe, sinon le noyau wasm (SIMD ou scalaire),
// sinon @noble/hashes. Les deux secours ne se chargent que sur une page sans Web Crypto.
import type { VarianteNoyau } from './pbkdf2-wasm';
import { pbkdf2WebCrypto, subtleDisponible } from './pbkdf2-web-crypto';

const chargerWasm = () => import('./pbkdf2-wasm');

export type MoteurPbkdf2 = 'web-crypto' | VarianteNoyau | 'noble';

/**
 * Moteur qu'utilisera la prochaine dérivation sur cet appareil. Sans Web Crypto,
 * l'appel charge et prépare le noyau wasm : à lancer dès l'ouverture d'un écran de
 * connexion pour que la première vérification soit aussi rapide que les suivantes.
 */
export async function moteurPbkdf2(): Promise<MoteurPbkdf2> {
  if (subtleDisponible()) return 'web-crypto';
  return (await (await chargerWasm()).chargerNoyauPbkdf2())?.variante ?? 'noble';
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
  const wasm = await chargerWasm();
  const noyau = await wasm.chargerNoyauPbkdf2();
  if (noyau) return wasm.pbkdf2Wasm(noyau.module, motDePasse, sel, iterations, octets);
  return (await import('./pbkdf2-noble')).pbkdf2Noble(motDePasse, sel, iterations, octets);
}
