// Calculs hors du fil : une rafale de changements ne fait pas la queue, le dernier gagne ; un
// travailleur qui refuse le moteur laisse la place au calcul sur le fil.
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { DemandeCalcul } from './calcul-projection';
import { ouvrirFilProjection } from './fil-projection';

/** Travailleur factice : répond au tour suivant, avec la graine reçue à la place du calcul. */
class TravailleurFactice extends EventTarget {
  static recus: number[] = [];
  static crees = 0;
  static refuser = false;
  onmessage: ((ev: Event) => void) | null = null;
  constructor() {
    super();
    TravailleurFactice.crees++;
  }
  postMessage(d: DemandeCalcul & { id: number }) {
    TravailleurFactice.recus.push(d.graine);
    const data = TravailleurFactice.refuser ? { id: d.id, erreur: 'wasm refusé' } : { id: d.id, calcul: d.graine };
    // une demande à la fois, dans l'ordre, comme le vrai travailleur
    setTimeout(() => {
      const ev = Object.assign(new Event('message'), { data });
      this.onmessage?.(ev);
      this.dispatchEvent(ev);
    }, 5);
  }
  terminate() {}
}

const demande = (graine: number) => ({ graine }) as unknown as DemandeCalcul;

afterEach(() => {
  vi.unstubAllGlobals();
  TravailleurFactice.recus = [];
  TravailleurFactice.crees = 0;
  TravailleurFactice.refuser = false;
});

describe('fil de la projection', () => {
  it('rafale : la première part, les intermédiaires sont abandonnées, la dernière est calculée et rendue', async () => {
    vi.stubGlobal('Worker', TravailleurFactice);
    const fil = ouvrirFilProjection('rafale');
    const reponses = await Promise.all([1, 2, 3, 4].map((g) => fil.calculer(demande(g))));
    // la 1 était partie quand la 4 est arrivée : sa réponse, périmée, n'est pas montrée
    expect(reponses).toEqual([undefined, undefined, undefined, 4]);
    expect(TravailleurFactice.recus).toEqual([1, 4]);
    // fil fermé pendant un calcul, rouvert : la réponse en route n'est pas prise pour la nouvelle
    const premiere = fil.calculer(demande(5));
    fil.fermer();
    const rouvert = ouvrirFilProjection('rafale');
    const [a, b] = await Promise.all([premiere, rouvert.calculer(demande(6))]);
    expect([a, b]).toEqual([undefined, 6]);
    rouvert.fermer();
  });

  it('moteur refusé dans le travailleur : la demande passe sur le fil', async () => {
    vi.stubGlobal('Worker', TravailleurFactice);
    TravailleurFactice.refuser = true;
    const fil = ouvrirFilProjection('refus');
    const d = { donnees: { code: 'X', dateCible: null, texteDateCible: '' } } as unknown as DemandeCalcul;
    // sur le fil : le vrai calcul, ici une date cible absente, donc aucune projection
    await expect(fil.calculer(d)).resolves.toBeNull();
    fil.fermer();
  });

  it('écran et carte : un seul travailleur, chacun ses réponses ; une panne fait passer les deux sur le fil', async () => {
    vi.resetModules();
    vi.stubGlobal('Worker', TravailleurFactice);
    const { ouvrirFilProjection: ouvrir } = await import('./fil-projection');
    const carte = ouvrir('carte');
    const ecran = ouvrir('ecran');
    expect(await Promise.all([carte.calculer(demande(7)), ecran.calculer(demande(8))])).toEqual([7, 8]);
    expect(TravailleurFactice.crees).toBe(1);
    TravailleurFactice.refuser = true;
    const sansDate = (graine: number) => ({ graine, donnees: { code: 'X', dateCible: null, texteDateCible: '' } }) as unknown as DemandeCalcul;
    // la carte reçoit le refus : l'écran, qui attendait le même travailleur, passe aussi sur le fil
    expect(await Promise.all([carte.calculer(sansDate(1)), ecran.calculer(sansDate(2))])).toEqual([null, null]);
    carte.fermer();
    ecran.fermer();
  });
});
