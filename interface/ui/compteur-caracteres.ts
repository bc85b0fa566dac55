// Compteur de caractères d'un texte borné : affiché près de la limite, en alerte au-delà.
import { longueurTexte, SEUIL_COMPTEUR } from '../modules/limites';

export interface Compteur {
  texte: string;
  depasse: boolean;
}

/** « 150 / 160 caractères » à partir de 80 % de la limite, sinon null. */
export function compteurCaracteres(valeur: unknown, max: number | undefined): Compteur | null {
  if (max === undefined || typeof valeur !== 'string') return null;
  const n = longueurTexte(valeur);
  if (n < Math.ceil(max * SEUIL_COMPTEUR)) return null;
  return { texte: `${n} / ${max} caractères`, depasse: n > max };
}
