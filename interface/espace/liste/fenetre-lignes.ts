// Fenêtre de lignes d'un long tableau : seules les lignes proches de l'écran sont rendues, les
// autres sont remplacées par deux espaces de même hauteur (mesurée, sinon estimée). Pur.

/** Hauteur supposée d'une ligne jamais rendue, tant qu'aucune n'est mesurée. */
export const HAUTEUR_ESTIMEE = 48;

export interface Fenetre {
  /** Première ligne rendue. */
  debut: number;
  /** Ligne suivant la dernière rendue. */
  fin: number;
}

/** `sommes[i]` : hauteur totale des lignes 0 à i − 1 (n + 1 valeurs). */
export function sommesHauteurs(n: number, hauteur: (i: number) => number): Float64Array {
  const sommes = new Float64Array(n + 1);
  for (let i = 0; i < n; i++) sommes[i + 1] = sommes[i]! + hauteur(i);
  return sommes;
}

/** Ligne qui contient l'ordonnée y (bornée aux lignes existantes). */
export function ligneA(sommes: Float64Array, y: number): number {
  const n = sommes.length - 1;
  let bas = 0;
  let haut = n;
  // plus grand i tel que sommes[i] <= y
  while (bas < haut) {
    const m = (bas + haut + 1) >> 1;
    if (sommes[m]! <= y) bas = m;
    else haut = m - 1;
  }
  return Math.min(bas, Math.max(0, n - 1));
}

/** Lignes qui couvrent la bande [haut, bas] (ordonnées depuis le haut du corps du tableau). */
export function fenetreVisible(sommes: Float64Array, haut: number, bas: number): Fenetre {
  const n = sommes.length - 1;
  if (n === 0) return { debut: 0, fin: 0 };
  const debut = ligneA(sommes, Math.max(0, haut));
  const fin = Math.max(debut + 1, ligneA(sommes, Math.max(0, bas)) + 1);
  return { debut, fin: Math.min(n, fin) };
}

/** La fenêtre rendue couvre-t-elle encore la bande visible ? */
export function couvre(f: Fenetre, besoin: Fenetre): boolean {
  return f.debut <= besoin.debut && f.fin >= besoin.fin;
}
