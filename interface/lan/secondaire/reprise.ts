// Délai avant de renvoyer la file après un échec (réseau, erreur de l'appareil maître, réponse
// illisible) : 4 s, doublé à chaque échec, 60 s au plus ; remis à zéro par un envoi qui aboutit.

export const DELAI_INITIAL_MS = 4000;
export const DELAI_MAX_MS = 60000;

export type CauseEchec = 'reseau' | 'serveur';

export class Reprise {
  private delai = 0;
  private jusqua = 0;
  private derniereCause: CauseEchec | null = null;

  echec(cause: CauseEchec, maintenantMs: number): void {
    this.delai = this.delai === 0 ? DELAI_INITIAL_MS : Math.min(DELAI_MAX_MS, this.delai * 2);
    this.jusqua = maintenantMs + this.delai;
    this.derniereCause = cause;
  }

  reussite(): void {
    this.delai = 0;
    this.jusqua = 0;
    this.derniereCause = null;
  }

  /** Le prochain envoi de la file peut-il partir ? */
  permise(maintenantMs: number): boolean {
    return maintenantMs >= this.jusqua;
  }

  get cause(): CauseEchec | null {
    return this.derniereCause;
  }

  get delaiMs(): number {
    return this.delai;
  }
}
