// Outil des tests : relit un symbole sans passer par l'encodeur (masque, zigzag, blocs, syndromes).
import { multiplier } from './galois';

/** Valeur du polynôme (coefficients du plus haut degré au plus bas) en x, par Horner. */
export function evaluer(poly: Uint8Array, x: number): number {
  let y = 0;
  for (const c of poly) y = multiplier(y, x) ^ c;
  return y;
}

export interface Lecture {
  readonly octets: Uint8Array;
  readonly syndromesNuls: boolean;
}

/**
 * Parcours lu à l'envers de l'écriture : liste des positions libres en serpentin, puis
 * regroupement en mots, désentrelacement, syndromes, en-tête octet et texte.
 */
export function lireSymbole(
  modules: readonly (readonly boolean[])[],
  libre: (l: number, c: number) => boolean,
  motsDonnees: number,
  blocs: number,
  correctionParBloc: number,
  alpha: (i: number) => number,
): Lecture {
  const n = modules.length;
  const positions: [number, number][] = [];
  const colonnesDroites: number[] = [];
  for (let c = n - 1; c > 6; c -= 2) colonnesDroites.push(c);
  for (let c = 5; c > 0; c -= 2) colonnesDroites.push(c);
  colonnesDroites.forEach((droite, j) => {
    const lignes = Array.from({ length: n }, (_, k) => (j % 2 === 0 ? n - 1 - k : k));
    for (const l of lignes) for (const c of [droite, droite - 1]) if (libre(l, c)) positions.push([l, c]);
  });
  const total = motsDonnees + blocs * correctionParBloc;
  const mots = new Uint8Array(total);
  for (let b = 0; b < total * 8; b++) {
    const [l, c] = positions[b]!;
    const bit = modules[l]![c]! !== ((l + c) % 2 === 0);
    if (bit) mots[b >> 3]! |= 0x80 >> (b & 7);
  }
  const parBloc = motsDonnees / blocs;
  const donnees = new Uint8Array(motsDonnees);
  let syndromesNuls = true;
  for (let b = 0; b < blocs; b++) {
    const bloc = new Uint8Array(parBloc + correctionParBloc);
    for (let i = 0; i < parBloc; i++) bloc[i] = mots[i * blocs + b]!;
    for (let i = 0; i < correctionParBloc; i++) bloc[parBloc + i] = mots[motsDonnees + i * blocs + b]!;
    donnees.set(bloc.subarray(0, parBloc), b * parBloc);
    for (let i = 0; i < correctionParBloc; i++) if (evaluer(bloc, alpha(i)) !== 0) syndromesNuls = false;
  }
  if (donnees[0]! >> 4 !== 0b0100) throw new Error(`mode inattendu ${donnees[0]! >> 4}`);
  const longueur = ((donnees[0]! & 15) << 4) | (donnees[1]! >> 4);
  const octets = Uint8Array.from({ length: longueur }, (_, i) => ((donnees[1 + i]! & 15) << 4) | (donnees[2 + i]! >> 4));
  return { octets, syndromesNuls };
}
