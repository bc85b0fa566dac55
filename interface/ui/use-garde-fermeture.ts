// Tant qu'une saisie n'est pas enregistrée, fermer ou recharger la page demande confirmation
// (boîte du navigateur ; son texte ne se choisit pas).
import { useEffect } from 'preact/hooks';

function garde(e: BeforeUnloadEvent): void {
  e.preventDefault();
  // anciens moteurs : une valeur de retour non vide demande la confirmation
  e.returnValue = '';
}

export function useGardeFermeture(actif: boolean): void {
  useEffect(() => {
    if (!actif) return;
    window.addEventListener('beforeunload', garde);
    return () => window.removeEventListener('beforeunload', garde);
  }, [actif]);
}

/** Raisons tenues hors d'un écran monté (saisies gardées en mémoire pendant un verrouillage). */
const retenues = new Set<string>();
const gardeMemoire = (e: BeforeUnloadEvent) => garde(e);

/** Demande confirmation avant de quitter la page tant qu'au moins une raison est retenue. */
export function retenirFermeture(raison: string, retenir: boolean): void {
  if (typeof window === 'undefined') return;
  const avant = retenues.size;
  if (retenir) retenues.add(raison);
  else retenues.delete(raison);
  if (avant === 0 && retenues.size > 0) window.addEventListener('beforeunload', gardeMemoire);
  else if (avant > 0 && retenues.size === 0) window.removeEventListener('beforeunload', gardeMemoire);
}
