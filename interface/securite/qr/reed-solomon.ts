// Codes de Reed–Solomon : polynôme générateur et reste de la division.
import { multiplier, puissanceAlpha } from './galois';

const generateurs = new Map<number, Uint8Array>();

/**
 * Produit des (x − α^i) pour i = 0 … n−1, coefficients du plus haut degré au plus bas
 * (le premier, unitaire, compris : n + 1 coefficients).
 */
export function polynomeGenerateur(n: number): Uint8Array {
  const connu = generateurs.get(n);
  if (connu) return connu;
  let g = Uint8Array.of(1);
  for (let i = 0; i < n; i++) {
    const suivant = new Uint8Array(g.length + 1);
    const racine = puissanceAlpha(i);
    for (let j = 0; j < g.length; j++) {
      suivant[j]! ^= g[j]!;
      suivant[j + 1]! ^= multiplier(g[j]!, racine);
    }
    g = suivant;
  }
  generateurs.set(n, g);
  return g;
}

/** Mots de correction : reste de données × x^n divisé par le générateur de degré n. */
export function motsCorrection(donnees: Uint8Array, n: number): Uint8Array {
  const g = polynomeGenerateur(n);
  const reste = new Uint8Array(n);
  for (let i = 0; i < donnees.length; i++) {
    const facteur = donnees[i]! ^ reste[0]!;
    for (let j = 0; j < n - 1; j++) reste[j] = reste[j + 1]! ^ multiplier(g[j + 1]!, facteur);
    reste[n - 1] = multiplier(g[n]!, facteur);
  }
  return reste;
}
