// Découpage par nombre de lignes : au plus 16 par page en portrait, 10 en paysage.

import type { Orientation } from '../orientations';

export const LIGNES_PAR_PAGE: Readonly<Record<Orientation, number>> = { portrait: 16, landscape: 10 };

export interface PageApercu {
  /** Index, dans tout le document, de la première ligne de la page. */
  debut: number;
  /** Nombre de lignes de la page. */
  nombre: number;
}

/** Jamais moins d'une page ; la dernière est plus courte. */
export function paginerApercu(nbLignes: number, orientation: Orientation): PageApercu[] {
  const p = LIGNES_PAR_PAGE[orientation === 'landscape' ? 'landscape' : 'portrait'];
  const r = Math.max(0, Math.floor(nbLignes));
  if (r <= p) return [{ debut: 0, nombre: r }];
  const pages: PageApercu[] = [];
  for (let debut = 0; debut < r; debut += p) pages.push({ debut, nombre: Math.min(p, r - debut) });
  return pages;
}
