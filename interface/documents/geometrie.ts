// Géométrie des pages A4 selon l'orientation.

import type { Orientation } from './orientations';

export interface GeometrieA4 {
  largeurPt: number;
  hauteurPt: number;
  /** Largeur entre les marges : bandeau et filets. */
  largeurUtilePt: number;
  /** Marge des côtés, du PDF et de la page imprimable (règle @page), en points. */
  margePt: number;
  maxColonnes: number;
  maxChampsVierge: number;
  taillePolicePt: number;
}

export const GEOMETRIES_A4: Readonly<Record<Orientation, GeometrieA4>> = {
  portrait: {
    largeurPt: 595.28,
    hauteurPt: 841.89,
    largeurUtilePt: 539,
    margePt: 28,
    maxColonnes: 6,
    maxChampsVierge: 5,
    taillePolicePt: 9,
  },
  landscape: {
    largeurPt: 841.89,
    hauteurPt: 595.28,
    largeurUtilePt: 786,
    margePt: 28,
    maxColonnes: 9,
    maxChampsVierge: 8,
    taillePolicePt: 8.5,
  },
};

/** Une orientation inconnue vaut portrait. */
export const orientationSure = (o: unknown): Orientation => (o === 'landscape' ? 'landscape' : 'portrait');

export const geometrieA4 = (orientation: unknown): GeometrieA4 => GEOMETRIES_A4[orientationSure(orientation)];
