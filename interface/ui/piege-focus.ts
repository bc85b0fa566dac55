// Focus gardé dans une boîte modale (dialogue, visionneuse) : placé à l'ouverture, rendu à la
// fermeture ; Échap ferme sans aller plus loin, Tab et Maj+Tab bouclent à l'intérieur.
import { useEffect, type MutableRef } from 'preact/hooks';

export const FOCALISABLES =
  'button:not([disabled]), [href], input:not([disabled]):not([type="hidden"]), select:not([disabled]), textarea:not([disabled]), [tabindex]:not([tabindex="-1"])';

// Derniers éléments focalisés : quand l'ouvreur a disparu (entrée d'un menu refermé, écran
// zoomé), le focus revient au plus récent encore affiché plutôt qu'à la page.
const HISTORIQUE_MAX = 8;
const historique: HTMLElement[] = [];
if (typeof document !== 'undefined') {
  document.addEventListener('focusin', (ev) => {
    if (!(ev.target instanceof HTMLElement)) return;
    historique.push(ev.target);
    if (historique.length > HISTORIQUE_MAX) historique.shift();
  });
}

const affiche = (el: HTMLElement) => document.contains(el) && el.getClientRects().length > 0 && !el.closest('[inert]');

/** Dernier élément focalisé avant l'ouverture, hors de la boîte et encore affiché. */
function cibleRetour(boite: HTMLElement | null, avant: readonly HTMLElement[]): HTMLElement | null {
  for (let i = avant.length - 1; i >= 0; i--) {
    const el = avant[i]!;
    if (el !== document.body && !boite?.contains(el) && affiche(el)) return el;
  }
  return null;
}

/** À l'ouverture, focus sur `initial` (sinon le premier élément focalisable) ; rendu ensuite. */
export function usePiegeFocus(boite: MutableRef<HTMLElement | null>, initial?: string): void {
  useEffect(() => {
    const precedent = document.activeElement as HTMLElement | null;
    const avant = [...historique];
    const el = (initial ? boite.current?.querySelector<HTMLElement>(initial) : null) ?? boite.current?.querySelector<HTMLElement>(FOCALISABLES);
    el?.focus();
    const ici = boite.current;
    return () => {
      // l'ouvreur lui-même, même caché, garde la priorité quand il est encore dans la page
      if (precedent && precedent !== document.body && document.contains(precedent)) precedent.focus();
      if (precedent && precedent !== document.body && document.activeElement === precedent) return;
      cibleRetour(ici, avant)?.focus();
    };
  }, []);
}

/** Gestionnaire `keydown` de la boîte. */
export function clavierPiege(ev: KeyboardEvent, boite: HTMLElement | null, fermer: () => void): void {
  if (ev.key === 'Escape') {
    ev.preventDefault();
    ev.stopPropagation();
    fermer();
    return;
  }
  if (ev.key !== 'Tab' || !boite) return;
  const elements = [...boite.querySelectorAll<HTMLElement>(FOCALISABLES)];
  const premier = elements[0];
  const dernier = elements.at(-1);
  if (!premier || !dernier) return;
  if (ev.shiftKey && document.activeElement === premier) {
    ev.preventDefault();
    dernier.focus();
  } else if (!ev.shiftKey && document.activeElement === dernier) {
    ev.preventDefault();
    premier.focus();
  }
}

/**
 * Pendant que la boîte est ouverte, tout ce qui n'est pas elle (frères de chacun de ses
 * ancêtres) est inerte : ni focus, ni clic, ni lecteur d'écran ; Échap ferme même si le focus
 * est tombé sur la page. Rendu tel quel à la fermeture.
 */
export function useFondInerte(boite: MutableRef<HTMLElement | null>, fermer: () => void): void {
  useEffect(() => {
    const rendus: Element[] = [];
    for (let n: Element | null = boite.current; n && n !== document.body; n = n.parentElement) {
      for (const frere of n.parentElement?.children ?? []) {
        if (frere === n || frere.hasAttribute('inert') || frere.tagName === 'SCRIPT') continue;
        frere.setAttribute('inert', '');
        rendus.push(frere);
      }
    }
    const echap = (ev: KeyboardEvent) => {
      if (ev.key !== 'Escape' || ev.defaultPrevented) return;
      ev.preventDefault();
      fermer();
    };
    document.addEventListener('keydown', echap);
    return () => {
      document.removeEventListener('keydown', echap);
      for (const e of rendus) e.removeAttribute('inert');
    };
  }, []);
}
