// Calculs hors du fil : une rafale de changements ne fait pas la queue, le dernier gagne ; un
// travailleur qui refuse le moteur laisse la place au calcul sur le fil.
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { DemandeCalcul } from './calcul-projection';
import { ouvrirFilProjection } from './fil-projection';

/** Travailleur factice : répond au tour suivant, avec la graine reçue à la place du calcul. */
class TravailleurFactice {
  static recus: number[] = [];
  static refuser = false;
  onmessage: ((ev: { data: unknown }) => void) | null = null;
  onerror: ((ev: { preventDefault(): void }) => void) | null = null;
  postMessage(d: DemandeCalcul) {
    TravailleurFactice.recus.push(d.graine);
    setTimeout(() => this.onmessage?.({ data: TravailleurFactice.refuser ? { erreur: 'wasm refusé' } : { calcul: d.graine } }), 5);
  }
  terminate() {}
}

const demande = (graine: number) => ({ graine }) as unknown as DemandeCalcul;

afterEach(() => {
  vi.unstubAllGlobals();
  TravailleurFactice.recus = [];
  TravailleurFactice.refuser = false;
});

describe('fil de la projection', () => {
  it('rafale : la première part, les intermédiaires sont abandonnées, la dernière est calculée et rendue', async () => {
    vi.stubGlobal('Worker', TravailleurFactice);
    const fil = ouvrirFilProjection();
    const reponses = await Promise.all([1, 2, 3, 4].map((g) => fil.calculer(demande(g))));
    // la 1 était partie quand la 4 est arrivée : sa réponse, périmée, n'est pas montrée
    expect(reponses).toEqual([undefined, undefined, undefined, 4]);
    expect(TravailleurFactice.recus).toEqual([1, 4]);
    fil.fermer();
  });

  it('moteur refusé dans le travailleur : la demande passe sur le fil', async () => {
    vi.stubGlobal('Worker', TravailleurFactice);
    TravailleurFactice.refuser = true;
    const fil = ouvrirFilProjection();
    const d = { donnees: { code: 'X', dateCible: null, texteDateCible: '' } } as unknown as DemandeCalcul;
    // sur le fil : le vrai calcul, ici une date cible absente, donc aucune projection
    await expect(fil.calculer(d)).resolves.toBeNull();
    fil.fermer();
  });
});
