// Rendu progressif des longues listes : les premières lignes d'abord, la suite à l'approche
// du bas de page. Toutes les fiches restent atteignables en défilant.

import { useEffect, useRef, useState } from 'preact/hooks';

export const LIGNES_INITIALES = 40;
const LIGNES_PAR_AJOUT = 200;

/**
 * Nombre de lignes à rendre. `cle` change quand la recherche, le filtre ou le tri change :
 * la limite revient alors au départ. `minimum` couvre une position de défilement à rétablir.
 */
export function useRenduProgressif(total: number, cle: string, minimum = 0) {
  const [limite, setLimite] = useState(Math.max(LIGNES_INITIALES, minimum));
  const cleCourante = useRef(cle);
  if (cleCourante.current !== cle) {
    cleCourante.current = cle;
    if (limite !== LIGNES_INITIALES) setLimite(LIGNES_INITIALES);
  }
  const sentinelle = useRef<HTMLElement | null>(null);
  const complet = limite >= total;

  useEffect(() => {
    if (complet) return;
    const el = sentinelle.current;
    if (!el || typeof IntersectionObserver === 'undefined') {
      setLimite(total);
      return;
    }
    const obs = new IntersectionObserver(
      (entrees) => {
        if (entrees.some((e) => e.isIntersecting)) setLimite((l) => l + LIGNES_PAR_AJOUT);
      },
      { rootMargin: '400px 0px' },
    );
    obs.observe(el);
    return () => obs.disconnect();
  }, [complet, total, limite]);

  return { limite: Math.min(limite, total), sentinelle, complet };
}
