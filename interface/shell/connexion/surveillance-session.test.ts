// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { LIMITE_INACTIVITE_MS, surveillerSession, type CauseExpiration } from './surveillance-session';

const MIN = 60000;

let causes: CauseExpiration[];
let cache = false;
const doc = {
  get hidden() {
    return cache;
  },
  addEventListener: document.addEventListener.bind(document),
  removeEventListener: document.removeEventListener.bind(document),
};
const basculerVisibilite = (hidden: boolean) => {
  cache = hidden;
  document.dispatchEvent(new Event('visibilitychange'));
};

beforeEach(() => {
  vi.useFakeTimers();
  causes = [];
  cache = false;
});
afterEach(() => vi.useRealTimers());

const demarrer = () => surveillerSession({ limiteMs: LIMITE_INACTIVITE_MS, surExpiration: (c) => causes.push(c), doc });

describe('inactivité', () => {
  it('15 minutes tout juste sans saisie : verrou au contrôle suivant, entre 15:00 et 15:15', () => {
    const s = demarrer();
    vi.advanceTimersByTime(15 * MIN - 1);
    expect(causes).toEqual([]);
    vi.advanceTimersByTime(15000);
    expect(causes).toEqual(['inactivite']);
    s.arreter();
  });

  it.each([
    ['appui de pointeur', 'pointerdown', true],
    ['frappe', 'keydown', true],
    ['survol', 'pointermove', false],
    ['défilement', 'wheel', false],
  ])('%s à 10 min : activité %s', (_, type, compte) => {
    const s = demarrer();
    vi.advanceTimersByTime(10 * MIN);
    window.dispatchEvent(new Event(type));
    vi.advanceTimersByTime(6 * MIN);
    expect(causes).toEqual(compte ? [] : ['inactivite']);
    s.arreter();
  });

  it('arrêtée : plus aucun minuteur ni écouteur', () => {
    const s = demarrer();
    s.arreter();
    expect(vi.getTimerCount()).toBe(0);
    vi.advanceTimersByTime(60 * MIN);
    basculerVisibilite(true);
    vi.advanceTimersByTime(20 * MIN);
    basculerVisibilite(false);
    expect(causes).toEqual([]);
  });

  it('un seul verrouillage, puis plus rien', () => {
    demarrer();
    vi.advanceTimersByTime(60 * MIN);
    expect(causes).toEqual(['inactivite']);
    expect(vi.getTimerCount()).toBe(0);
  });
});

describe('arrière-plan', () => {
  // Horloge séparée : on isole la règle de visibilité de celle de l'inactivité.
  const avecHorloge = () => {
    let t = 0;
    const s = surveillerSession({ limiteMs: LIMITE_INACTIVITE_MS, surExpiration: (c) => causes.push(c), doc, maintenant: () => t });
    return { s, avancer: (ms: number) => (t += ms), activite: () => s.marquerActivite() };
  };

  it('caché 15 minutes puis visible : verrou au retour', () => {
    const { avancer } = avecHorloge();
    basculerVisibilite(true);
    avancer(15 * MIN);
    basculerVisibilite(false);
    expect(causes).toEqual(['arriere-plan']);
  });

  it('caché 14 minutes : pas de verrou, et l’inactivité compte toujours depuis la dernière saisie', () => {
    const s = demarrer();
    vi.advanceTimersByTime(MIN);
    window.dispatchEvent(new Event('keydown'));
    basculerVisibilite(true);
    vi.advanceTimersByTime(14 * MIN);
    basculerVisibilite(false);
    expect(causes).toEqual([]);
    // 15 min après la dernière saisie : verrou par inactivité
    vi.advanceTimersByTime(MIN - 1);
    expect(causes).toEqual([]);
    vi.advanceTimersByTime(15000);
    expect(causes).toEqual(['inactivite']);
    s.arreter();
  });

  it('un retour sans départ connu ne verrouille pas', () => {
    avecHorloge();
    basculerVisibilite(false);
    expect(causes).toEqual([]);
  });
});
