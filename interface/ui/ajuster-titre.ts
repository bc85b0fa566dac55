// Ajustement d'un titre sur une seule ligne : la taille baisse, puis l'espacement des
// lettres, puis encore la taille jusqu'au minimum.

export const ESPACEMENT_MIN_EM = -0.04;
const PALIER_TAILLE_PX = 11.2;
const ITERATIONS_MAX = 60;

export interface Reglage {
  taillePx: number;
  espacementEm: number;
}

const arrondi = (v: number, decimales: number) => Number(v.toFixed(decimales));

/** Pas suivant d'un titre trop large, ou null quand plus rien ne peut baisser. */
export function pasSuivant(r: Reglage, minPx: number): Reglage | null {
  const palier = Math.max(minPx, PALIER_TAILLE_PX);
  if (r.taillePx > palier) return { ...r, taillePx: arrondi(Math.max(palier, r.taillePx - 0.4), 2) };
  if (r.espacementEm > ESPACEMENT_MIN_EM) {
    return { ...r, espacementEm: arrondi(Math.max(ESPACEMENT_MIN_EM, r.espacementEm - 0.005), 3) };
  }
  if (r.taillePx > minPx) return { ...r, taillePx: arrondi(Math.max(minPx, r.taillePx - 0.3), 2) };
  return null;
}

/**
 * Réglage final : `largeurTexte` mesure le texte pour un réglage donné. Rien n'est ajusté
 * quand l'élément n'a pas de largeur ou moins de 40 px.
 */
export function calculerReglage(
  largeurElement: number,
  largeurTexte: (r: Reglage) => number,
  minPx: number,
  maxPx: number,
): Reglage {
  let r: Reglage = { taillePx: maxPx, espacementEm: 0 };
  if (!(largeurElement >= 40)) return r;
  for (let i = 0; i < ITERATIONS_MAX && largeurTexte(r) > largeurElement + 0.5; i++) {
    const suivant = pasSuivant(r, minPx);
    if (!suivant) break;
    r = suivant;
  }
  return r;
}

/** Applique le réglage à l'élément (texte sur une ligne, mesuré par scrollWidth). */
export function ajusterTitreUneLigne(element: HTMLElement, minPx: number, maxPx: number): Reglage {
  const appliquer = (r: Reglage) => {
    element.style.fontSize = `${r.taillePx}px`;
    element.style.letterSpacing = r.espacementEm === 0 ? '' : `${r.espacementEm}em`;
  };
  const r = calculerReglage(
    element.clientWidth,
    (essai) => {
      appliquer(essai);
      return element.scrollWidth;
    },
    minPx,
    maxPx,
  );
  appliquer(r);
  return r;
}

/** Remet la taille et l'espacement de la feuille de style. */
export function retirerAjustement(element: HTMLElement): void {
  element.style.fontSize = '';
  element.style.letterSpacing = '';
}
