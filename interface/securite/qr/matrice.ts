// Grille de modules avec la marque des modules de fonction.

export class Matrice {
  readonly sombre: Uint8Array;
  readonly fonction: Uint8Array;

  constructor(readonly taille: number) {
    this.sombre = new Uint8Array(taille * taille);
    this.fonction = new Uint8Array(taille * taille);
  }

  /** Pose un module de fonction (motif, zone réservée) ; il ne recevra pas de données. */
  poserFonction(ligne: number, colonne: number, estSombre: boolean): void {
    const i = ligne * this.taille + colonne;
    this.sombre[i] = estSombre ? 1 : 0;
    this.fonction[i] = 1;
  }

  estFonction(ligne: number, colonne: number): boolean {
    return this.fonction[ligne * this.taille + colonne] === 1;
  }

  estSombre(ligne: number, colonne: number): boolean {
    return this.sombre[ligne * this.taille + colonne] === 1;
  }

  poser(ligne: number, colonne: number, estSombre: boolean): void {
    this.sombre[ligne * this.taille + colonne] = estSombre ? 1 : 0;
  }

  enLignes(): boolean[][] {
    const n = this.taille;
    const lignes: boolean[][] = [];
    for (let l = 0; l < n; l++) {
      const ligne: boolean[] = [];
      for (let c = 0; c < n; c++) ligne.push(this.sombre[l * n + c] === 1);
      lignes.push(ligne);
    }
    return lignes;
  }
}
