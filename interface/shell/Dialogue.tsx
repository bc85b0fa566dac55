import type { ComponentChildren } from 'preact';
import { useEffect, useRef } from 'preact/hooks';

const FOCALISABLES = 'button:not([disabled]), [href], input:not([disabled]), select:not([disabled]), textarea:not([disabled]), [tabindex]:not([tabindex="-1"])';

// Dialogue modal : focus gardé à l'intérieur, Échap ferme, focus rendu à la fermeture.
export function Dialogue({
  libelle,
  titre,
  surFermer,
  children,
  classe,
}: {
  libelle: string;
  titre: string;
  surFermer: () => void;
  children: ComponentChildren;
  /** Classe ajoutée à la boîte (largeur propre à un dialogue). */
  classe?: string;
}) {
  const boite = useRef<HTMLDivElement>(null);
  useEffect(() => {
    const precedent = document.activeElement as HTMLElement | null;
    boite.current?.querySelector<HTMLElement>(FOCALISABLES)?.focus();
    return () => precedent?.focus?.();
  }, []);
  const clavier = (e: KeyboardEvent) => {
    if (e.key === 'Escape') {
      e.preventDefault();
      surFermer();
      return;
    }
    if (e.key !== 'Tab' || !boite.current) return;
    const elements = [...boite.current.querySelectorAll<HTMLElement>(FOCALISABLES)];
    const premier = elements[0];
    const dernier = elements.at(-1);
    if (!premier || !dernier) return;
    if (e.shiftKey && document.activeElement === premier) {
      e.preventDefault();
      dernier.focus();
    } else if (!e.shiftKey && document.activeElement === dernier) {
      e.preventDefault();
      premier.focus();
    }
  };
  return (
    <div class="voile-dialogue">
      <div ref={boite} class={classe ? `dialogue ${classe}` : 'dialogue'} role="dialog" aria-modal="true" aria-label={libelle} onKeyDown={clavier}>
        <h2 class="dialogue-titre">{titre}</h2>
        {children}
      </div>
    </div>
  );
}
