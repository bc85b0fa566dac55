// Cellules qu'un tableur prendrait pour une formule : « = », « + », « - », « @ », tabulation ou
// retour chariot en tête, même après des blancs (« =CMD() » précédé d'espaces s'exécute aussi).
// À l'export, un texte qui commence ainsi (blancs et apostrophes compris) reçoit une apostrophe
// de plus ; à l'import, une apostrophe suivie de tels caractères est retirée : l'aller-retour
// rend le texte d'origine, blancs de tête et apostrophes comprises (la lecture rogne les blancs
// autour des cellules : l'apostrophe les protège). Un nombre n'est jamais préfixé : « -5 »
// écrit depuis un nombre reste un nombre pour le tableur.

const DEBUT_FORMULE = /^[\s']*[=+\-@\t\r]/;

/** Texte d'une cellule d'export, préfixé d'une apostrophe s'il pourrait s'exécuter. */
export function neutraliserFormule(texte: string): string {
  return DEBUT_FORMULE.test(texte) ? `'${texte}` : texte;
}

/** Cellule lue d'un fichier : l'apostrophe ajoutée par l'export est retirée. */
export function retirerNeutralisation(cellule: string): string {
  return cellule.startsWith("'") && DEBUT_FORMULE.test(cellule) ? cellule.slice(1) : cellule;
}
