// Bornes des valeurs d'une fiche : nombres entiers exacts, longueur des textes par champ.
import type { DefinitionChamp } from './types';

/** Plus grand entier qu'une page tient exactement : au-delà, les chiffres seraient arrondis. */
export const NOMBRE_MAX = Number.MAX_SAFE_INTEGER;
export const NOMBRE_MAX_TEXTE = '9 007 199 254 740 991';

/** Codes et références proposés ou saisis (« PLA-2026-0042 »). */
export const LONGUEUR_CODE = 40;
/** Textes courts : lieux, choix, dates, libellés marqués courts. */
export const LONGUEUR_COURTE = 80;
/** Intitulés, désignations, employeurs, établissements. */
export const LONGUEUR_TITRE = 160;
/** Notes sur plusieurs lignes. */
export const LONGUEUR_NOTES = 4000;
/** Le compteur paraît à partir de cette part de la limite. */
export const SEUIL_COMPTEUR = 0.8;

/** Longueur comptée comme l'utilisateur la voit (un emoji = un caractère). */
export const longueurTexte = (texte: string) => [...texte].length;

/**
 * Longueur maximale d'un champ texte : celle de sa définition, sinon selon son genre ; aucune
 * pour les nombres et les champs calculés.
 */
export function longueurMaximale(champ: Pick<DefinitionChamp, 'type' | 'court' | 'auto' | 'longueurMax'>): number | undefined {
  if (champ.longueurMax !== undefined) return champ.longueurMax;
  switch (champ.type) {
    case 'montant':
    case 'entier':
    case 'calcule':
      return undefined;
    case 'textarea':
      return LONGUEUR_NOTES;
    case 'texte':
      if (champ.court && champ.auto) return LONGUEUR_CODE;
      return champ.court ? LONGUEUR_COURTE : LONGUEUR_TITRE;
    default:
      return LONGUEUR_COURTE;
  }
}
