// Outils partagés par les tests du stockage (jamais importés par l'application).
import { afterEach, beforeEach, vi } from 'vitest';
import { base } from './base';
import type { EntreeJournal } from './types';

/** Base vidée avant chaque test ; horloge réelle rétablie après. */
export function baseNeuveParTest(): void {
  beforeEach(async () => {
    await base.delete({ disableAutoOpen: false });
  });
  afterEach(() => {
    vi.useRealTimers();
    vi.restoreAllMocks();
  });
}

/** Fige Date seulement : IndexedDB simulé garde ses minuteries réelles. */
export function figerHorloge(iso: string): void {
  vi.useFakeTimers({ toFake: ['Date'] });
  vi.setSystemTime(new Date(iso));
}

export function journalOrdonne(): Promise<EntreeJournal[]> {
  return base.journal.orderBy('horodatage').toArray();
}
