// Place un élément flottant (calendrier) près de son ancre, entièrement dans la fenêtre :
// dessous s'il y a la place, sinon dessus, sinon là où il se voit le plus ; jamais hors des bords.

export interface Rectangle {
  haut: number;
  gauche: number;
  largeur: number;
  hauteur: number;
}

export const MARGE_FENETRE = 8;
const ECART = 4;

export function placerFlottant(
  ancre: Rectangle,
  taille: { largeur: number; hauteur: number },
  fenetre: { largeur: number; hauteur: number },
): { haut: number; gauche: number } {
  const maxGauche = fenetre.largeur - MARGE_FENETRE - taille.largeur;
  const gauche = Math.max(MARGE_FENETRE, Math.min(ancre.gauche, maxGauche));
  const dessous = ancre.haut + ancre.hauteur + ECART;
  const dessus = ancre.haut - ECART - taille.hauteur;
  const basMax = fenetre.hauteur - MARGE_FENETRE;
  let haut: number;
  if (dessous + taille.hauteur <= basMax) haut = dessous;
  else if (dessus >= MARGE_FENETRE) haut = dessus;
  // ni l'un ni l'autre : collé au bord le plus proche de l'ancre, entier si la fenêtre le permet
  else haut = Math.max(MARGE_FENETRE, Math.min(dessous, basMax - taille.hauteur));
  return { haut, gauche };
}
