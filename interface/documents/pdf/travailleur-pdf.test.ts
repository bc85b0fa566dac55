// PDF rendu par un travailleur : réponses rangées par demande, et rendu sur le fil quand le
// travailleur ne démarre pas, reste muet ou tombe.
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { DocumentA4 } from '../document-a4';

vi.mock('./rendu-fil', () => ({
  rendreDocument: vi.fn(async (d: DocumentA4) => `fil:${d.titre}`),
  policesDuGenerateur: vi.fn(async () => ({ normale: 'FIL', grasse: 'FIL' })),
}));

type Comportement = 'repond' | 'muet' | 'erreur' | 'refuse';

/** Travailleur d'essai : prêt puis écho du titre, muet, en erreur au démarrage, ou impossible à créer. */
function installerTravailleur(comportement: Comportement) {
  const crees: FauxTravailleur[] = [];
  class FauxTravailleur {
    onmessage: ((ev: { data: unknown }) => void) | null = null;
    onerror: (() => void) | null = null;
    termine = false;
    constructor() {
      if (comportement === 'refuse') throw new Error('schéma refusé');
      crees.push(this);
      setTimeout(() => {
        if (comportement === 'repond') this.onmessage?.({ data: { pret: true } });
        if (comportement === 'erreur') this.onerror?.();
      }, 10);
    }
    postMessage(m: { id: number; document?: DocumentA4; polices?: true }) {
      const reponse = m.polices ? { id: m.id, polices: { normale: 'AAEC', grasse: 'AAED' } } : { id: m.id, base64: `travailleur:${m.document!.titre}` };
      setTimeout(() => this.onmessage?.({ data: reponse }), 5);
    }
    terminate() {
      this.termine = true;
    }
  }
  vi.stubGlobal('Worker', FauxTravailleur);
  return crees;
}

const doc = (titre: string) => ({ titre }) as DocumentA4;

afterEach(() => {
  vi.unstubAllGlobals();
  vi.useRealTimers();
  vi.resetModules();
});

describe('rendu hors du fil', () => {
  it('travailleur prêt : chaque demande reçoit son propre PDF, le travailleur sert les suivantes', async () => {
    const crees = installerTravailleur('repond');
    const { rendreHorsFil, policesHorsFil } = await import('./travailleur-pdf');
    await expect(Promise.all([rendreHorsFil(doc('a')), rendreHorsFil(doc('b'))])).resolves.toEqual(['travailleur:a', 'travailleur:b']);
    await expect(rendreHorsFil(doc('c'))).resolves.toBe('travailleur:c');
    // la page imprimable prend les polices du travailleur : le générateur n'est pas chargé sur le fil
    await expect(policesHorsFil()).resolves.toEqual({ normale: 'AAEC', grasse: 'AAED' });
    expect(crees).toHaveLength(1);
  });

  it.each(['erreur', 'refuse'] as const)('travailleur %s : rendu sur le fil de l’interface', async (comportement) => {
    const crees = installerTravailleur(comportement);
    const { rendreHorsFil, policesHorsFil } = await import('./travailleur-pdf');
    await expect(rendreHorsFil(doc('a'))).resolves.toBe('fil:a');
    await expect(policesHorsFil()).resolves.toEqual({ normale: 'FIL', grasse: 'FIL' });
    expect(crees.every((t) => t.termine)).toBe(true);
  });

  it('travailleur muet : rendu sur le fil après le délai, le travailleur arrêté', async () => {
    vi.useFakeTimers();
    const crees = installerTravailleur('muet');
    const { rendreHorsFil, DELAI_PRET_MS } = await import('./travailleur-pdf');
    const rendu = rendreHorsFil(doc('a'));
    await vi.advanceTimersByTimeAsync(DELAI_PRET_MS);
    await expect(rendu).resolves.toBe('fil:a');
    expect(crees[0]!.termine).toBe(true);
  });
});
