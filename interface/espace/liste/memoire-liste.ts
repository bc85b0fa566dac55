// Mémoire de la liste de chaque module, en mémoire seulement (perdue au rechargement).

import type { SensTri } from '../../modules/types';

export interface MemoireListe {
  recherche: string;
  filtreStatut: string;
  triColonne: string | null;
  triSens: SensTri;
  scrollY: number;
}

const memoires = new Map<string, MemoireListe>();

export function lireMemoireListe(idModule: string): MemoireListe | undefined {
  return memoires.get(idModule);
}

export function ecrireMemoireListe(idModule: string, memoire: MemoireListe): void {
  memoires.set(idModule, { ...memoire });
}

export function viderMemoiresListe(): void {
  memoires.clear();
}
