// Zoom de l'aperçu A4 : ajustement à la largeur ou à la page, pas manuels, taille du cadre.

import type { Orientation } from '../orientations';

export type ModeAjustement = 'width' | 'page' | 'manual';

export const ZOOM_MIN = 0.2;
export const ZOOM_MAX = 2;
export const PAS_ZOOM = 0.12;
/** Écart en dessous duquel un ajustement ne remplace pas le zoom courant. */
const SEUIL_AJUSTEMENT = 0.004;

/** Feuille A4 à 96 px par pouce. */
export const largeurFeuillePx = (o: Orientation) => (o === 'landscape' ? 1123 : 794);
export const hauteurFeuillePx = (o: Orientation) => (o === 'landscape' ? 794 : 1123);

const arrondi = (x: number, decimales: number) => Math.round(x * 10 ** decimales) / 10 ** decimales;
const borner = (z: number) => Math.min(ZOOM_MAX, Math.max(ZOOM_MIN, z));

export interface MesuresScene {
  /** Taille intérieure de la scène, marges intérieures retirées. */
  largeur: number;
  hauteur: number;
}

/** Place disponible : taille intérieure moins 20 px, au moins 240 px. */
export const disponible = (scene: MesuresScene) => ({
  largeur: Math.max(240, scene.largeur - 20),
  hauteur: Math.max(240, scene.hauteur - 20),
});

/**
 * Zoom après ajustement ; S largeur de feuille, H hauteur occupée par son contenu.
 * En mode manuel, ou quand l'écart est négligeable, le zoom courant est gardé.
 */
export function zoomAjuste(mode: ModeAjustement, zoom: number, scene: MesuresScene, S: number, H: number): number {
  if (mode === 'manual') return borner(zoom);
  const d = disponible(scene);
  const brut = mode === 'width' ? Math.min(1, d.largeur / S) : Math.min(1, d.largeur / S, d.hauteur / H);
  const nouveau = borner(arrondi(brut, 4));
  return Math.abs(nouveau - zoom) > SEUIL_AJUSTEMENT ? nouveau : zoom;
}

export const zoomPlus = (zoom: number) => borner(arrondi(zoom + PAS_ZOOM, 3));
export const zoomMoins = (zoom: number) => borner(arrondi(zoom - PAS_ZOOM, 3));

export const pourcentage = (zoom: number) => `${Math.round(zoom * 100)} %`;

/** Cadre autour de la feuille mise à l'échelle. */
export const tailleCadre = (zoom: number, S: number, H: number) => ({
  largeur: Math.ceil(S * zoom),
  hauteur: Math.ceil(H * zoom),
});
