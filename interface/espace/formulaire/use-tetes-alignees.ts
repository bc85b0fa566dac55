// Aligne les saisies d'une même ligne de formulaire : les en-têtes (libellés) d'une ligne prennent
// la hauteur du plus haut, recalculée quand la largeur change.
import { useLayoutEffect, type MutableRef } from 'preact/hooks';

export function alignerTetes(formulaire: HTMLElement): void {
  const tetes = [...formulaire.querySelectorAll<HTMLElement>(':scope > .nk-champ > .nk-champ-tete')];
  for (const t of tetes) t.style.minHeight = '';
  const lignes = new Map<number, HTMLElement[]>();
  for (const t of tetes) {
    const haut = Math.round(t.getBoundingClientRect().top);
    lignes.set(haut, [...(lignes.get(haut) ?? []), t]);
  }
  for (const groupe of lignes.values()) {
    if (groupe.length < 2) continue;
    const hauteur = Math.max(...groupe.map((t) => t.getBoundingClientRect().height));
    for (const t of groupe) t.style.minHeight = `${hauteur}px`;
  }
}

export function useTetesAlignees(ref: MutableRef<HTMLElement | null>, cle: unknown): void {
  useLayoutEffect(() => {
    const el = ref.current;
    if (!el) return;
    alignerTetes(el);
    if (typeof ResizeObserver === 'undefined') return;
    let cadre = 0;
    let largeur = el.clientWidth;
    const observateur = new ResizeObserver(() => {
      // seule la largeur change la répartition en lignes
      if (el.clientWidth === largeur) return;
      largeur = el.clientWidth;
      cancelAnimationFrame(cadre);
      cadre = requestAnimationFrame(() => alignerTetes(el));
    });
    observateur.observe(el);
    return () => {
      observateur.disconnect();
      cancelAnimationFrame(cadre);
    };
  }, [ref, cle]);
}
