// Chiffrement de la sauvegarde : PBKDF2-HMAC-SHA-256 puis AES-256-GCM (étiquette de 128 bits).
import { ITERATIONS_PBKDF2 } from '../securite/empreinte';
import { octetsAleatoires } from '../securite/aleatoire';
import { pbkdf2Sha256 } from '../securite/pbkdf2';
import { ALGORITHME, FichierRefuse, KDF, LONGUEUR_IV, LONGUEUR_SEL, VERSION_ENVELOPPE, type EnveloppeChiffree } from './enveloppe';
import { MESSAGE_PAS_UNE_SAUVEGARDE } from './messages';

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

/** Phrase dérivée : forme NFC, pour qu'un « é » composé ou précomposé donne la même clé. */
export const phraseNormalisee = (phrase: string) => phrase.normalize('NFC');

/** Contenu → JSON compact → UTF-8 → enveloppe (sel de 16 octets, IV de 12). */
export async function chiffrerSauvegarde(contenu: unknown, phrase: string): Promise<EnveloppeChiffree> {
  const sel = octetsAleatoires(LONGUEUR_SEL);
  const iv = octetsAleatoires(LONGUEUR_IV);
  const cle = await deriverCleAes(phraseNormalisee(phrase), sel, ITERATIONS_PBKDF2, 'encrypt');
  const donnees = await chiffrerAvecCle(cle, iv, encodeur.encode(JSON.stringify(contenu)));
  return { version: VERSION_ENVELOPPE, algorithme: ALGORITHME, kdf: KDF, iterations: ITERATIONS_PBKDF2, sel, iv, donnees };
}

/** Étiquette GCM refusée : mauvaise phrase, ou chiffré, IV ou sel altérés. */
export class AuthentificationEchouee extends Error {}

async function essayer(enveloppe: EnveloppeChiffree, phrase: string): Promise<Uint8Array> {
  const cle = await deriverCleAes(phrase, enveloppe.sel, enveloppe.iterations || ITERATIONS_PBKDF2, 'decrypt');
  try {
    return await dechiffrerAvecCle(cle, enveloppe.iv, enveloppe.donnees);
  } catch {
    throw new AuthentificationEchouee('Phrase secrète incorrecte ou données altérées.');
  }
}

/**
 * Octets clairs : phrase en NFC d'abord ; en cas d'échec, le texte tel que tapé, clé des
 * sauvegardes faites avant la normalisation.
 */
export async function dechiffrerOctets(enveloppe: EnveloppeChiffree, phrase: string): Promise<Uint8Array> {
  const nfc = phraseNormalisee(phrase);
  try {
    return await essayer(enveloppe, nfc);
  } catch (e) {
    if (!(e instanceof AuthentificationEchouee) || nfc === phrase) throw e;
    return essayer(enveloppe, phrase);
  }
}

/** Déchiffre et relit le contenu ; un clair qui n'est pas un objet JSON n'est pas une sauvegarde. */
export async function dechiffrerSauvegarde(enveloppe: EnveloppeChiffree, phrase: string): Promise<Record<string, unknown>> {
  const clair = await dechiffrerOctets(enveloppe, phrase);
  let contenu: unknown;
  try {
    contenu = JSON.parse(new TextDecoder('utf-8', { fatal: true }).decode(clair));
  } catch {
    throw new FichierRefuse(MESSAGE_PAS_UNE_SAUVEGARDE);
  }
  if (typeof contenu !== 'object' || contenu === null || Array.isArray(contenu)) throw new FichierRefuse(MESSAGE_PAS_UNE_SAUVEGARDE);
  return contenu as Record<string, unknown>;
}
