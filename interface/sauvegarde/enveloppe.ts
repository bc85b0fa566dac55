// Enveloppe du fichier de sauvegarde : texte JSON écrit octet par octet, relecture contrôlée.
import { ITERATIONS_PBKDF2 } from '../securite/empreinte';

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

/** Au-delà, un fichier bloquerait l'appareil pendant des heures : refusé comme invalide. */
export const ITERATIONS_MAX = 10_000_000;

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

function listeOctets(v: unknown, cle: string): Uint8Array {
  if (!Array.isArray(v)) throw new Error(`Champ « ${cle} » absent ou qui n'est pas une liste.`);
  const octets = new Uint8Array(v.length);
  for (let i = 0; i < v.length; i++) {
    const n = v[i];
    // Uint8Array réduirait 256 à 0 sans rien dire : toute valeur hors 0..255 est refusée.
    if (typeof n !== 'number' || !Number.isInteger(n) || n < 0 || n > 255) {
      throw new Error(`Champ « ${cle} » : valeur ${i} hors de 0..255.`);
    }
    octets[i] = n;
  }
  return octets;
}

/** Nombre d'itérations du fichier : 600000 quand il manque ou vaut 0. */
function iterationsLues(v: unknown): number {
  if (v === undefined || v === null || v === 0) return ITERATIONS_PBKDF2;
  if (typeof v !== 'number' || !Number.isSafeInteger(v) || v < 1 || v > ITERATIONS_MAX) {
    throw new Error("Nombre d'itérations invalide.");
  }
  return v;
}

/** Relit le texte d'un fichier ; erreur si ce n'est pas une enveloppe exploitable. */
export function lireEnveloppe(texte: string): EnveloppeChiffree {
  const brut: unknown = JSON.parse(texte);
  if (typeof brut !== 'object' || brut === null || Array.isArray(brut)) throw new Error('Enveloppe : objet JSON attendu.');
  const o = brut as Record<string, unknown>;
  const iv = listeOctets(o.iv, 'iv');
  const donnees = listeOctets(o.donnees, 'donnees');
  if (iv.length === 0 || donnees.length < 16) throw new Error('Enveloppe : vecteur ou données trop courts.');
  return {
    version: typeof o.version === 'number' ? o.version : 1,
    algorithme: String(o.algorithme ?? ''),
    kdf: String(o.kdf ?? ''),
    iterations: iterationsLues(o.iterations),
    sel: listeOctets(o.sel, 'sel'),
    iv,
    donnees,
  };
}
