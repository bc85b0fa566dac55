// Chiffrement de la sauvegarde : PBKDF2-HMAC-SHA-256 puis AES-256-GCM (étiquette de 128 bits).
import { ITERATIONS_PBKDF2 } from '../securite/empreinte';
import { octetsAleatoires } from '../securite/aleatoire';
import { pbkdf2Sha256 } from '../securite/pbkdf2';
import type { EnveloppeChiffree } from './enveloppe';

const encodeur = new TextEncoder();

function subtleAes(): SubtleCrypto {
  const subtle = (globalThis.crypto as Crypto | undefined)?.subtle;
  if (!subtle || typeof subtle.encrypt !== 'function') {
    throw new Error('Chiffrement AES-GCM indisponible sur cet appareil (page non sécurisée).');
  }
  return subtle;
}

/**
 * Clé AES-256 dérivée de la phrase secrète. La dérivation passe par le PBKDF2 du projet
 * (Web Crypto, sinon noyau wasm) ; les octets bruts de la clé sont effacés aussitôt importés.
 */
export async function deriverCleAes(phrase: string, sel: Uint8Array, iterations: number, usage: KeyUsage): Promise<CryptoKey> {
  const subtle = subtleAes();
  const mdp = encodeur.encode(phrase);
  const brute = await pbkdf2Sha256(mdp, sel, iterations, 32);
  mdp.fill(0);
  try {
    return await subtle.importKey('raw', new Uint8Array(brute), 'AES-GCM', false, [usage]);
  } finally {
    brute.fill(0);
  }
}

/** Chiffre des octets sous une clé déjà dérivée ; l'étiquette suit le chiffré. */
export async function chiffrerAvecCle(cle: CryptoKey, iv: Uint8Array, clair: Uint8Array): Promise<Uint8Array> {
  return new Uint8Array(await subtleAes().encrypt({ name: 'AES-GCM', iv: new Uint8Array(iv), tagLength: 128 }, cle, clair as BufferSource));
}

export async function dechiffrerAvecCle(cle: CryptoKey, iv: Uint8Array, donnees: Uint8Array): Promise<Uint8Array> {
  return new Uint8Array(await subtleAes().decrypt({ name: 'AES-GCM', iv: new Uint8Array(iv), tagLength: 128 }, cle, donnees as BufferSource));
}

/** Contenu → JSON compact → UTF-8 → enveloppe (sel de 16 octets, IV de 12). */
export async function chiffrerSauvegarde(contenu: unknown, phrase: string): Promise<EnveloppeChiffree> {
  const sel = octetsAleatoires(16);
  const iv = octetsAleatoires(12);
  const cle = await deriverCleAes(phrase, sel, ITERATIONS_PBKDF2, 'encrypt');
  const donnees = await chiffrerAvecCle(cle, iv, encodeur.encode(JSON.stringify(contenu)));
  return { version: 1, algorithme: 'AES-256-GCM', kdf: 'PBKDF2-SHA-256', iterations: ITERATIONS_PBKDF2, sel, iv, donnees };
}

/** Déchiffre et relit le contenu ; échoue sur une mauvaise phrase ou des données altérées. */
export async function dechiffrerSauvegarde(enveloppe: EnveloppeChiffree, phrase: string): Promise<unknown> {
  const cle = await deriverCleAes(phrase, enveloppe.sel, enveloppe.iterations || ITERATIONS_PBKDF2, 'decrypt');
  const clair = await dechiffrerAvecCle(cle, enveloppe.iv, enveloppe.donnees);
  return JSON.parse(new TextDecoder('utf-8', { fatal: true }).decode(clair));
}
