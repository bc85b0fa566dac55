// Largeur minimale d'une saisie : sa valeur typique doit se lire en entier (code, choix, montant).

import type { DefinitionChamp } from '../../modules/types';
import { estMontant } from '../format/regles-montant';
import { afficherNombreGroupe, texteCalcule } from '../saisies/saisie-nombre';

const CHOIX_MAX = 22;
const FLECHE_LISTE = 3;
const CHIFFRES_MONTANT = 11; // « 250 000 000 »

/** Nombre de caractères que la saisie doit pouvoir montrer sans couper. */
export function caracteresMinimum(champ: DefinitionChamp, devise: string): number {
  switch (champ.type) {
    case 'select':
    case 'statut': {
      const plusLong = Math.max(0, ...(champ.options ?? []).map((o) => [...o].length));
      return Math.min(plusLong, CHOIX_MAX) + FLECHE_LISTE;
    }
    case 'date':
      return 15; // JJ/MM/AAAA et le bouton du calendrier
    case 'montant':
    case 'entier':
      return CHIFFRES_MONTANT;
    case 'calcule':
      return estMontant(champ.cle, champ.type) ? CHIFFRES_MONTANT + 1 + [...devise].length : 6;
    case 'reference':
      return 14;
    case 'texte':
      return champ.auto ? Math.max(8, [...String(champ.auto())].length + 1) : 8;
    case 'textarea':
      return 0;
  }
}

/**
 * Caractères de la valeur affichée d'un nombre ou d'un champ calculé (0 pour les autres) : le
 * champ s'élargit, ou passe à la ligne suivante, pour la montrer entière (« 9 007 199 254 740 991 »).
 */
export function caracteresValeur(champ: DefinitionChamp, valeur: unknown, devise: string): number {
  switch (champ.type) {
    case 'montant':
    case 'entier':
      return [...afficherNombreGroupe(valeur)].length + 1;
    case 'calcule':
      return [...texteCalcule(valeur, devise)].length + 1;
    default:
      return 0;
  }
}
