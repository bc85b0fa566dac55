// Force d'une phrase secrète : estimation de l'entropie (longueur × variété des caractères),
// affichée pendant la saisie. Rien n'est refusé au-delà des 6 caractères minimum.
import { phraseAssezLongue } from './messages';

export type NiveauForce = 0 | 1 | 2 | 3 | 4;

export interface ForcePhrase {
  niveau: NiveauForce;
  libelle: string;
}

const LIBELLES: Record<NiveauForce, string> = {
  0: 'trop courte',
  1: 'faible',
  2: 'moyenne',
  3: 'bonne',
  4: 'très bonne',
};

/** Taille de l'alphabet dont la phrase semble tirée. */
function alphabet(caracteres: string[]): number {
  let n = 0;
  if (caracteres.some((c) => /[a-z]/.test(c))) n += 26;
  if (caracteres.some((c) => /[A-Z]/.test(c))) n += 26;
  if (caracteres.some((c) => /[0-9]/.test(c))) n += 10;
  if (caracteres.some((c) => /[\x20-\x2f\x3a-\x40\x5b-\x60\x7b-\x7e]/.test(c))) n += 33;
  if (caracteres.some((c) => c > '\x7f')) n += 64;
  return Math.max(n, 1);
}

/**
 * Bits estimés : chaque caractère vaut log2(alphabet), mais une répétition immédiate ou un
 * caractère déjà vu trois fois ne compte que pour un bit ; jamais plus du double de ce que
 * valent les caractères distincts (une longue suite de « a » reste faible).
 */
export function bitsEstimes(phrase: string): number {
  const caracteres = [...phrase.normalize('NFC')];
  const parCaractere = Math.log2(alphabet(caracteres));
  const vus = new Map<string, number>();
  let bits = 0;
  caracteres.forEach((c, i) => {
    const fois = (vus.get(c) ?? 0) + 1;
    vus.set(c, fois);
    bits += c === caracteres[i - 1] || fois > 2 ? 1 : parCaractere;
  });
  return Math.min(bits, 2 * vus.size * parCaractere);
}

export function forcePhrase(phrase: string): ForcePhrase {
  if (!phraseAssezLongue(phrase)) return { niveau: 0, libelle: LIBELLES[0] };
  const bits = bitsEstimes(phrase);
  const niveau: NiveauForce = bits < 50 ? 1 : bits < 70 ? 2 : bits < 90 ? 3 : 4;
  return { niveau, libelle: LIBELLES[niveau] };
}
