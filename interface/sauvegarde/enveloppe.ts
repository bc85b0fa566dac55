// Enveloppe du fichier de sauvegarde : texte JSON écrit octet par octet, relecture contrôlée.
import { ITERATIONS_PBKDF2 } from '../securite/empreinte';
import {
  MESSAGE_PAS_UNE_SAUVEGARDE,
  messageChiffrementInconnu,
  messageDerivationInconnue,
  messageFormatInconnu,
  messageIterationsExcessives,
  messageIterationsFaibles,
  messageLongueurOctets,
} from './messages';

/** Seules valeurs que cette version écrit et relit. */
export const VERSION_ENVELOPPE = 1;
export const ALGORITHME = 'AES-256-GCM';
export const KDF = 'PBKDF2-SHA-256';

/** Enveloppe en mémoire : mêmes clés que le fichier, listes d'octets tenues en Uint8Array. */
export interface EnveloppeChiffree {
  version: number;
  algorithme: string;
  kdf: string;
  iterations: number;
  sel: Uint8Array;
  iv: Uint8Array;
  donnees: Uint8Array;
}

/** Au-delà, un fichier bloquerait l'appareil pendant des heures : refusé avant toute dérivation. */
export const ITERATIONS_MAX = 10_000_000;
/** Longueurs que le format écrit : sel de 16 octets, IV GCM de 12. */
export const LONGUEUR_SEL = 16;
export const LONGUEUR_IV = 12;

const encodeur = new TextEncoder();

/** "    {n},\n" pour chaque octet (dernier élément : sans virgule). */
const LIGNES = Array.from({ length: 256 }, (_, n) => encodeur.encode(`    ${n},\n`));

function ecrireListe(cible: Uint8Array, pos: number, octets: Uint8Array): number {
  if (octets.length === 0) {
    cible.set(encodeur.encode('[]'), pos);
    return pos + 2;
  }
  cible[pos++] = 0x5b; // [
  cible[pos++] = 0x0a;
  for (let i = 0; i < octets.length; i++) {
    const ligne = LIGNES[octets[i]!]!;
    const dernier = i === octets.length - 1;
    const n = dernier ? ligne.length - 2 : ligne.length;
    for (let k = 0; k < n; k++) cible[pos++] = ligne[k]!;
    if (dernier) cible[pos++] = 0x0a;
  }
  cible[pos++] = 0x20;
  cible[pos++] = 0x20;
  cible[pos++] = 0x5d; // ]
  return pos;
}

const tailleListe = (octets: Uint8Array) => {
  if (octets.length === 0) return 2;
  let n = 2 + 3; // "[\n" et "  ]"
  for (const o of octets) n += LIGNES[o]!.length;
  return n - 1; // pas de virgule au dernier
};

/**
 * Texte UTF-8 identique à JSON.stringify(enveloppe, null, 2) avec des listes de nombres,
 * sans passer par des listes JS de millions de nombres.
 */
export function enveloppeEnOctets(e: EnveloppeChiffree): Uint8Array {
  const tete = encodeur.encode(
    `{\n  "version": ${JSON.stringify(e.version)},\n  "algorithme": ${JSON.stringify(e.algorithme)},\n  "kdf": ${JSON.stringify(e.kdf)},\n  "iterations": ${JSON.stringify(e.iterations)},\n  "sel": `,
  );
  const entreIv = encodeur.encode(',\n  "iv": ');
  const entreDonnees = encodeur.encode(',\n  "donnees": ');
  const fin = encodeur.encode('\n}');
  const total =
    tete.length + tailleListe(e.sel) + entreIv.length + tailleListe(e.iv) + entreDonnees.length + tailleListe(e.donnees) + fin.length;
  const sortie = new Uint8Array(total);
  let pos = 0;
  sortie.set(tete, pos);
  pos = ecrireListe(sortie, pos + tete.length, e.sel);
  sortie.set(entreIv, pos);
  pos = ecrireListe(sortie, pos + entreIv.length, e.iv);
  sortie.set(entreDonnees, pos);
  pos = ecrireListe(sortie, pos + entreDonnees.length, e.donnees);
  sortie.set(fin, pos);
  return sortie;
}

/** Refus d'un fichier avant toute dérivation ; `message` est montré tel quel. */
export class FichierRefuse extends Error {}

const pasUneSauvegarde = () => new FichierRefuse(MESSAGE_PAS_UNE_SAUVEGARDE);

function listeOctets(v: unknown): Uint8Array {
  if (!Array.isArray(v)) throw pasUneSauvegarde();
  const octets = new Uint8Array(v.length);
  for (let i = 0; i < v.length; i++) {
    const n = v[i];
    // Uint8Array réduirait 256 à 0 sans rien dire : toute valeur hors 0..255 est refusée.
    if (typeof n !== 'number' || !Number.isInteger(n) || n < 0 || n > 255) throw pasUneSauvegarde();
    octets[i] = n;
  }
  return octets;
}

/** Itérations du fichier : 600000 quand elles manquent ou valent 0 ; jamais moins que les nôtres. */
function iterationsLues(v: unknown): number {
  if (v === undefined || v === null || v === 0) return ITERATIONS_PBKDF2;
  if (typeof v === 'number' && v > ITERATIONS_MAX) throw new FichierRefuse(messageIterationsExcessives(v, ITERATIONS_MAX));
  if (typeof v !== 'number' || !Number.isSafeInteger(v) || v < 1) throw pasUneSauvegarde();
  if (v < ITERATIONS_PBKDF2) throw new FichierRefuse(messageIterationsFaibles(v));
  return v;
}

/**
 * Relit le texte d'un fichier. Refus (`FichierRefuse`) : pas du JSON, champs absents ou
 * illisibles, format, chiffrement ou dérivation inconnus, dérivation plus faible que la nôtre.
 */
export function lireEnveloppe(texte: string): EnveloppeChiffree {
  let brut: unknown;
  try {
    brut = JSON.parse(texte);
  } catch {
    throw pasUneSauvegarde();
  }
  if (typeof brut !== 'object' || brut === null || Array.isArray(brut)) throw pasUneSauvegarde();
  const o = brut as Record<string, unknown>;
  // marques d'une enveloppe : format, chiffrement, dérivation et données
  if (typeof o.version !== 'number' || typeof o.algorithme !== 'string' || typeof o.kdf !== 'string' || !('donnees' in o)) {
    throw pasUneSauvegarde();
  }
  if (o.version !== VERSION_ENVELOPPE) throw new FichierRefuse(messageFormatInconnu(o.version));
  if (o.algorithme !== ALGORITHME) throw new FichierRefuse(messageChiffrementInconnu(o.algorithme));
  if (o.kdf !== KDF) throw new FichierRefuse(messageDerivationInconnue(o.kdf));
  const iterations = iterationsLues(o.iterations);
  const sel = listeOctets(o.sel);
  const iv = listeOctets(o.iv);
  const donnees = listeOctets(o.donnees);
  if (sel.length !== LONGUEUR_SEL) throw new FichierRefuse(messageLongueurOctets('sel', sel.length, LONGUEUR_SEL));
  if (iv.length !== LONGUEUR_IV) throw new FichierRefuse(messageLongueurOctets('iv', iv.length, LONGUEUR_IV));
  if (donnees.length < 16) throw pasUneSauvegarde();
  return { version: o.version, algorithme: o.algorithme, kdf: o.kdf, iterations, sel, iv, donnees };
}
