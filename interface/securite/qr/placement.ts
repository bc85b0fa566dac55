// Placement des bits en zigzag avec le masque 000, puis les informations de format.
import type { Matrice } from './matrice';
import { MOT_FORMAT } from './versions';

/** Colonnes par paires depuis la droite, montée puis descente ; masque : (ligne + colonne) pair inversé. */
export function placerDonnees(m: Matrice, sequence: Uint8Array): void {
  const n = m.taille;
  const totalBits = sequence.length * 8;
  let bit = 0;
  let montee = true;
  for (let droite = n - 1; droite >= 1; droite -= 2) {
    if (droite === 6) droite = 5; // la colonne de synchronisation est sautée
    for (let k = 0; k < n; k++) {
      const ligne = montee ? n - 1 - k : k;
      for (let j = 0; j < 2; j++) {
        const colonne = droite - j; // droite d'abord
        if (m.estFonction(ligne, colonne)) continue;
        const valeur = bit < totalBits && ((sequence[bit >> 3]! >>> (7 - (bit & 7))) & 1) === 1;
        bit++;
        m.poser(ligne, colonne, valeur !== ((ligne + colonne) % 2 === 0));
      }
    }
    montee = !montee;
  }
}

/** Les deux copies du mot de format, bit 0 = le moins significatif. */
export function poserFormat(m: Matrice, mot: number = MOT_FORMAT): void {
  const n = m.taille;
  for (let i = 0; i < 15; i++) {
    const sombre = ((mot >>> i) & 1) === 1;
    if (i < 6) m.poserFonction(i, 8, sombre);
    else if (i === 6) m.poserFonction(7, 8, sombre);
    else if (i === 7) m.poserFonction(8, 8, sombre);
    else if (i === 8) m.poserFonction(8, 7, sombre);
    else m.poserFonction(8, 14 - i, sombre);
    if (i < 8) m.poserFonction(8, n - 1 - i, sombre);
    else m.poserFonction(n - 15 + i, 8, sombre);
  }
}
