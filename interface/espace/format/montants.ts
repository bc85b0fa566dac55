// Format unique des montants : entier arrondi, milliers séparés par une espace, devise. Au-delà
// du plus grand entier exact, le chiffre serait faux : le texte le dit au lieu de l'arrondir.

import { enNombre } from '../../modules/nombres';
import { NOMBRE_MAX, NOMBRE_MAX_TEXTE } from '../../modules/limites';

export const DEVISE_DEFAUT = 'FCFA';

/** Chiffres groupés par trois depuis la droite, séparés par une espace simple. */
function grouperParTrois(chiffres: string): string {
  const groupes: string[] = [];
  for (let fin = chiffres.length; fin > 0; fin -= 3) {
    groupes.unshift(chiffres.slice(Math.max(0, fin - 3), fin));
  }
  return groupes.join(' ');
}

/** « Montant hors limites (plus de 9 007 199 254 740 991) » ; « moins de -… » en dessous. */
export const horsLimites = (quoi: 'Montant' | 'Total', negatif: boolean) =>
  `${quoi} hors limites (${negatif ? `moins de -${NOMBRE_MAX_TEXTE}` : `plus de ${NOMBRE_MAX_TEXTE}`})`;

function formater(valeur: unknown, devise: string, quoi: 'Montant' | 'Total'): string {
  // un nombre infini vient d'une somme qui a débordé : il n'est pas nul
  const n = typeof valeur === 'number' && !Number.isNaN(valeur) ? valeur : enNombre(valeur);
  const arrondi = Math.round(n);
  if (Math.abs(arrondi) > NOMBRE_MAX) return horsLimites(quoi, arrondi < 0);
  const signe = arrondi < 0 ? '-' : '';
  return `${signe}${grouperParTrois(String(Math.abs(arrondi)))} ${devise}`;
}

/** « 85 000 000 FCFA » ; les demis sont arrondis vers le haut. */
export function formaterMontant(valeur: unknown, devise: string = DEVISE_DEFAUT): string {
  return formater(valeur, devise, 'Montant');
}

/** Somme d'une colonne ou indicateur : comme un montant, « Total hors limites (…) » au-delà. */
export function formaterTotal(valeur: unknown, devise: string = DEVISE_DEFAUT): string {
  return formater(valeur, devise, 'Total');
}
