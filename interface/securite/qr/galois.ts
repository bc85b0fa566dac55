// Corps GF(256) sur le polynôme primitif 0x11D, générateur α = 2.

const EXP = new Uint8Array(512);
const LOG = new Uint8Array(256);

// Tables construites une fois ; EXP doublée pour éviter le modulo 255 dans le produit.
let x = 1;
for (let i = 0; i < 255; i++) {
  EXP[i] = x;
  LOG[x] = i;
  x <<= 1;
  if (x & 0x100) x ^= 0x11d;
}
for (let i = 255; i < 512; i++) EXP[i] = EXP[i - 255]!;

/** α^n, n entre 0 et 510. */
export function puissanceAlpha(n: number): number {
  return EXP[n]!;
}

export function multiplier(a: number, b: number): number {
  return a === 0 || b === 0 ? 0 : EXP[LOG[a]! + LOG[b]!]!;
}
