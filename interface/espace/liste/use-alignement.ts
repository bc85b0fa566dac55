// Mode alignement de la liste : cible, portée, préférences du module enregistrées à chaque pression.

import { useCallback, useState } from 'preact/hooks';
import type { AlignementCellule, Densite } from '../../documents/alignement';
import {
  definirCellule,
  definirColonne,
  definirDensite,
  enregistrerPreferencesTableau,
  LIGNE_ENTETE,
  lirePreferencesTableau,
  reinitialiserModule,
  type PreferencesTableau,
} from '../../documents/preferences-tableau';

export type Portee = 'cellule' | 'colonne';

export interface CibleAlignement {
  /** Id de la fiche, ou « __header__ » pour l'en-tête. */
  ligne: string;
  cle: string;
  /** Position de la fiche dans la liste affichée (à partir de 1) ; 0 pour l'en-tête. */
  numero: number;
}

export function useAlignement(idModule: string) {
  const [preferences, setPreferences] = useState<PreferencesTableau>(() => lirePreferencesTableau(idModule));
  const [actif, setActif] = useState(false);
  const [cible, setCible] = useState<CibleAlignement | null>(null);
  const [portee, setPortee] = useState<Portee>('cellule');

  const enregistrer = (p: PreferencesTableau) => setPreferences(enregistrerPreferencesTableau(idModule, p));

  const cibler = useCallback((c: CibleAlignement, activer = false) => {
    setCible(c);
    setPortee(c.ligne === LIGNE_ENTETE ? 'colonne' : 'cellule');
    if (activer) setActif(true);
  }, []);

  /** Bascule ; à l'activation sans cible, la première cellule listée est visée. */
  const basculer = useCallback(
    (premiere: CibleAlignement | null) => {
      if (!actif && !cible && premiere) {
        setCible(premiere);
        setPortee('cellule');
      }
      setActif(!actif);
    },
    [actif, cible],
  );

  const appliquer = useCallback(
    (partiel: Partial<AlignementCellule>) => {
      if (!cible) {
        if (partiel.pad) enregistrer(definirDensite(preferences, partiel.pad as Densite));
        return;
      }
      enregistrer(
        portee === 'colonne'
          ? definirColonne(preferences, cible.cle, partiel)
          : definirCellule(preferences, cible.ligne, cible.cle, partiel),
      );
    },
    [cible, portee, preferences, idModule],
  );

  const reinitialiser = useCallback(() => setPreferences(reinitialiserModule(idModule)), [idModule]);

  return { preferences, actif, cible, portee, setPortee, cibler, basculer, appliquer, reinitialiser };
}

export type Alignement = ReturnType<typeof useAlignement>;
