// Gabarit de la page imprimable : chaque page A4 est une section de hauteur fixe, imprimée seule
// sur sa feuille. Ses marges sont celles du PDF (28 pt) : le navigateur met en page sur toute la zone
// entre elles (portrait 190 × 277 mm, paysage 277 × 190 mm). WebKitGTK n'en prend que 15/16 ; l'hôte
// de bureau lui donne donc des marges réduites d'autant (portrait 190 × 272 mm, paysage 277 × 196 mm),
// et le tableau garde la largeur du PDF. Les sections suivent la plus petite des deux mises en page,
// avec un peu de marge ; la largeur estimée du tableau reste en deçà de la vraie (172 mm contre 190 en
// portrait) : les pages comptées ainsi tiennent aussi dans l'aperçu, dont les textes sont plus grands.

import type { Orientation } from '../orientations';
import { HAUTEUR_LIGNE_ROBOTO } from './chasses-roboto';

export const MM_EN_PT = 72 / 25.4;
export const PX_EN_PT = 0.75;

/** Hauteur d'une section (une page imprimée), en millimètres CSS. */
export const HAUTEUR_SECTION_MM: Readonly<Record<Orientation, number>> = { portrait: 251, landscape: 173 };

/** Largeur du tableau retenue pour estimer les coupures, en millimètres CSS. */
export const LARGEUR_ESTIMEE_MM: Readonly<Record<Orientation, number>> = { portrait: 172, landscape: 257 };

/** Interligne du texte de la page ; celui des cellules est celui du PDF (hauteur de ligne de Roboto). */
export const INTERLIGNE_PAGE = 1.25;
export const INTERLIGNE_TABLEAU = HAUTEUR_LIGNE_ROBOTO;

/** Tailles de la page imprimable, en pixels CSS. */
export const TAILLES_IMPRESSION = {
  bande: 5,
  sousBande: 10,
  organisme: 15,
  meta: 11.5,
  ecartEntete: 14,
  sousEntete: 12,
  filetEntete: 2,
  apresEntete: 16,
  logoHauteur: 54,
  logoLargeur: 110,
  titre: 16,
  apresTitre: 14,
  avantSignature: 24,
  largeurSignature: 270,
  signature: 12,
  avantFonction: 4,
  aSigner: 11,
  avantASigner: 26,
  apresASigner: 34,
  margeImages: 8,
  signatureHauteur: 66,
  cachetHauteur: 76,
  importee: 10,
  avantNom: 6,
  avantPied: 20,
  dansPied: 8,
  pied: 10.5,
} as const;
