// Motifs de fonction : repères, séparateurs, synchronisation, alignement, module sombre, zones réservées.
import { Matrice } from './matrice';
import { MOTS_VERSION, type CaracteristiquesVersion, type Version } from './versions';

/** Repère 7 × 7 et son séparateur clair, coin haut-gauche en (ligne, colonne). */
function poserRepere(m: Matrice, ligne: number, colonne: number): void {
  for (let dl = -1; dl <= 7; dl++) {
    for (let dc = -1; dc <= 7; dc++) {
      const l = ligne + dl;
      const c = colonne + dc;
      if (l < 0 || c < 0 || l >= m.taille || c >= m.taille) continue;
      const bord = Math.max(Math.abs(dl - 3), Math.abs(dc - 3)); // 0 au centre, 4 au séparateur
      m.poserFonction(l, c, bord !== 2 && bord !== 4);
    }
  }
}

function poserAlignement(m: Matrice, ligne: number, colonne: number): void {
  for (let dl = -2; dl <= 2; dl++) {
    for (let dc = -2; dc <= 2; dc++) m.poserFonction(ligne + dl, colonne + dc, Math.max(Math.abs(dl), Math.abs(dc)) !== 1);
  }
}

function surUnRepere(ligne: number, colonne: number, taille: number): boolean {
  const fin = taille - 7;
  return (ligne === 6 && colonne === 6) || (ligne === 6 && colonne === fin) || (ligne === fin && colonne === 6);
}

/** Informations de version : bit i en (⌊i/3⌋, taille − 11 + i mod 3) et à la position transposée. */
export function poserMotVersion(m: Matrice, mot: number): void {
  for (let i = 0; i < 18; i++) {
    const sombre = ((mot >>> i) & 1) === 1;
    const a = Math.floor(i / 3);
    const b = m.taille - 11 + (i % 3);
    m.poserFonction(a, b, sombre);
    m.poserFonction(b, a, sombre);
  }
}

/** Matrice vide avec tous les modules de fonction posés ; les zones de format restent claires. */
export function matriceDeFonction(numero: Version, version: CaracteristiquesVersion): Matrice {
  const n = version.taille;
  const m = new Matrice(n);
  poserRepere(m, 0, 0);
  poserRepere(m, 0, n - 7);
  poserRepere(m, n - 7, 0);
  for (let i = 8; i <= n - 9; i++) {
    m.poserFonction(6, i, i % 2 === 0);
    m.poserFonction(i, 6, i % 2 === 0);
  }
  for (const l of version.centresAlignement) {
    for (const c of version.centresAlignement) if (!surUnRepere(l, c, n)) poserAlignement(m, l, c);
  }
  m.poserFonction(n - 8, 8, true);
  // Zones de format : rangée 8 et colonne 8 jusqu'à l'indice 8, puis les 8 derniers modules de chacune.
  for (let i = 0; i <= 8; i++) {
    if (!m.estFonction(8, i)) m.poserFonction(8, i, false);
    if (!m.estFonction(i, 8)) m.poserFonction(i, 8, false);
  }
  for (let i = 0; i < 8; i++) {
    m.poserFonction(8, n - 1 - i, false);
    if (!m.estFonction(n - 1 - i, 8)) m.poserFonction(n - 1 - i, 8, false);
  }
  const motVersion = MOTS_VERSION[numero];
  if (motVersion !== undefined) poserMotVersion(m, motVersion);
  return m;
}
