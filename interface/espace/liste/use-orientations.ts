// Orientations A4 de la liste et de la fiche, lues à l'ouverture du module.

import { useCallback, useState } from 'preact/hooks';
import { definirOrientation, lireOrientations, type Orientation } from '../../documents/orientations';

export function useOrientations() {
  const [prefs, setPrefs] = useState(() => lireOrientations());
  // Un changement d'orientation de liste pendant la visite sert aussi à la fiche vierge.
  const [listeChoisie, setListeChoisie] = useState(false);
  const choisir = useCallback((sorte: 'liste' | 'fiche', o: Orientation) => {
    setPrefs(definirOrientation(sorte, o));
    if (sorte === 'liste') setListeChoisie(true);
  }, []);
  return { prefs, liste: prefs.liste, fiche: prefs.fiche, listeChoisie, choisir };
}

export type OrientationsEspace = ReturnType<typeof useOrientations>;
