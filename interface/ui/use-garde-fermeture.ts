// Tant qu'une saisie n'est pas enregistrée, fermer ou recharger la page demande confirmation
// (boîte du navigateur ; son texte ne se choisit pas).
import { useEffect } from 'preact/hooks';

export function useGardeFermeture(actif: boolean): void {
  useEffect(() => {
    if (!actif) return;
    const garde = (e: BeforeUnloadEvent) => {
      e.preventDefault();
      // anciens moteurs : une valeur de retour non vide demande la confirmation
      e.returnValue = '';
    };
    window.addEventListener('beforeunload', garde);
    return () => window.removeEventListener('beforeunload', garde);
  }, [actif]);
}
