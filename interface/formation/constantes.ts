// Constantes de la formation et de l'application présentée.

export const NOM_APPLICATION = 'NAKORI Velorane';
export const VERSION_PUBLIQUE = '1.0.1';
/** Code produit des références de titres. */
export const CODE_TITRES = 'VLR';

export const SEUIL_REUSSITE = 14;
export const NOMBRE_QUESTIONS = 5;
export const POINTS_PAR_BONNE_REPONSE = 4;
export const NOMBRE_CHOIX = 3;
