// Format unique des montants : entier arrondi, milliers séparés par une espace, devise.

import { enNombre } from '../../modules/nombres';

export const DEVISE_DEFAUT = 'FCFA';

/** Chiffres groupés par trois depuis la droite, séparés par une espace simple. */
function grouperParTrois(chiffres: string): string {
  const groupes: string[] = [];
  for (let fin = chiffres.length; fin > 0; fin -= 3) {
    groupes.unshift(chiffres.slice(Math.max(0, fin - 3), fin));
  }
  return groupes.join(' ');
}

/** « 85 000 000 FCFA » ; les demis sont arrondis vers le haut. */
export function formaterMontant(valeur: unknown, devise: string = DEVISE_DEFAUT): string {
  const arrondi = Math.round(enNombre(valeur));
  // BigInt évite l'écriture exponentielle des très grands nombres.
  const absolu = BigInt(Math.abs(arrondi)).toString();
  const signe = arrondi < 0 ? '-' : '';
  return `${signe}${grouperParTrois(absolu)} ${devise}`;
}
