// Contexte de la racine : ce que la racine offre aux écrans et à leurs composants internes.
import { createContext } from 'preact';
import { useContext } from 'preact/hooks';
import type { ContexteRacine } from './ecrans';

export const ContexteRacinePreact = createContext<ContexteRacine | null>(null);

/** Contexte de la racine ; n'existe que dans le cadre de travail (compte connecté). */
export function useRacine(): ContexteRacine {
  const racine = useContext(ContexteRacinePreact);
  if (!racine) throw new Error('useRacine appelé hors du cadre de travail de l’application.');
  return racine;
}

/** Variante sans erreur, pour un composant qui peut aussi vivre hors du cadre. */
export function useRacineFacultative(): ContexteRacine | null {
  return useContext(ContexteRacinePreact);
}
