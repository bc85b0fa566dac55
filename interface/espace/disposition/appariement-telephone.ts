// Champs posés deux par ligne sur les écrans étroits quand leur libellé est court.

import type { DefinitionChamp } from '../../modules/types';
import { libelleCourt } from '../format/libelles';

export type ColonneTelephone = 'half' | 'full';

/** Largeur estimée au-delà de laquelle un libellé ne partage plus sa ligne. */
export const LARGEUR_LIBELLE_PARTAGE = 8.6;
const LONGUEUR_OPTION_PARTAGE = 20;

const TRES_LARGES = new Set(['M', 'W', '@', '#', '%']);
const MAJUSCULES_ACCENTUEES = new Set([...'ÀÂÄÇÉÈÊËÎÏÔÖÙÛÜ']);
const ETROITS = new Set([...'il1!.,;:\'’|()[] ']);
const MI_ETROITS = new Set([...'frtj-/']);

function largeurCaractere(c: string): number {
  if (TRES_LARGES.has(c)) return 0.92;
  if ((c >= 'A' && c <= 'Z') || MAJUSCULES_ACCENTUEES.has(c)) return 0.68;
  if (c === 'm' || c === 'w') return 0.78;
  if (ETROITS.has(c)) return 0.32;
  if (MI_ETROITS.has(c)) return 0.42;
  return 0.56;
}

/** Largeur estimée d'un texte, arrondie à deux décimales. */
export function largeurEstimee(texte: string): number {
  let somme = 0;
  for (const c of texte) somme += largeurCaractere(c);
  return Math.round(somme * 100) / 100;
}

/** Libellé tel qu'affiché au-dessus du champ (devise, astérisque d'obligation). */
export function libelleAffiche(champ: DefinitionChamp, devise: string): string {
  return libelleCourt(champ, devise) + (champ.obligatoire ? ' *' : '');
}

export function peutPartagerLigne(champ: DefinitionChamp, devise: string): boolean {
  if (champ.reference || champ.type === 'textarea') return false;
  if (largeurEstimee(libelleAffiche(champ, devise)) > LARGEUR_LIBELLE_PARTAGE) return false;
  switch (champ.type) {
    case 'date':
    case 'montant':
    case 'entier':
    case 'calcule':
    case 'statut':
      return true;
    case 'select':
      return (champ.options ?? []).every((o) => [...o].length <= LONGUEUR_OPTION_PARTAGE);
    case 'texte':
      return champ.court === true;
    default:
      return false;
  }
}

/** `half` ou `full` pour chaque champ, dans l'ordre reçu. */
export function apparierChampsTelephone(
  champs: readonly DefinitionChamp[],
  devise: string,
): ColonneTelephone[] {
  const resultat: ColonneTelephone[] = [];
  let enAttente = -1;
  champs.forEach((champ, i) => {
    if (!peutPartagerLigne(champ, devise)) {
      if (enAttente >= 0) resultat[enAttente] = 'full';
      enAttente = -1;
      resultat[i] = 'full';
      return;
    }
    if (enAttente >= 0) {
      resultat[enAttente] = 'half';
      resultat[i] = 'half';
      enAttente = -1;
    } else {
      enAttente = i;
    }
  });
  if (enAttente >= 0) resultat[enAttente] = 'full';
  return resultat;
}
