// Règles de disposition du cadre : téléphone, tablette, large ; clavier à l'écran.
import type { Disposition } from '../../ecrans/ecrans';

export const CLASSE_TELEPHONE = 'nakori-apk-phone';
export const CLASSE_CLAVIER = 'nakori-kb-open';

export function dispositionDeLargeur(largeur: number): Disposition {
  if (largeur < 640) return 'telephone';
  if (largeur < 1024) return 'tablette';
  return 'large';
}

export interface Fenetre {
  largeur: number;
  hauteur: number;
  pointeurGrossier: boolean;
}

/** Disposition téléphone : fenêtre étroite, ou écran tactile bas et pas trop large (paysage). */
export function estDispositionTelephone(f: Fenetre): boolean {
  if (f.largeur <= 639) return true;
  return f.pointeurGrossier && f.hauteur <= 500 && f.largeur <= 920;
}

export interface ElementFocalise {
  tagName: string;
  type?: string;
}

const TYPES_SANS_CLAVIER = new Set(['checkbox', 'radio', 'range', 'file', 'button', 'submit', 'reset', 'color', 'image', 'hidden']);

/** Champ de saisie qui fait sortir le clavier à l'écran. */
export function estChampTexte(el: ElementFocalise | null | undefined): boolean {
  if (!el) return false;
  const tag = el.tagName.toUpperCase();
  if (tag === 'TEXTAREA' || tag === 'SELECT') return true;
  if (tag !== 'INPUT') return false;
  return !TYPES_SANS_CLAVIER.has((el.type ?? 'text').toLowerCase());
}

export interface EtatClavier {
  largeur: number;
  hauteurFenetre: number;
  /** Hauteur de la zone visible (visualViewport), sinon celle de la fenêtre. */
  hauteurVisible: number;
  focalise: ElementFocalise | null;
}

/** Clavier à l'écran : seulement sous 640 px de large. */
export function clavierOuvert(e: EtatClavier): boolean {
  if (e.largeur >= 640) return false;
  return e.hauteurVisible < 0.78 * e.hauteurFenetre || estChampTexte(e.focalise);
}
