// Fenêtre modale : focus placé à l'ouverture, gardé à l'intérieur, rendu à la fermeture.
import type { ComponentChildren } from 'preact';
import { useEffect, useRef } from 'preact/hooks';
import './espace.css';

const FOCALISABLES =
  'button:not([disabled]), [href], input:not([disabled]):not([type="hidden"]), select:not([disabled]), textarea:not([disabled]), [tabindex]:not([tabindex="-1"])';

export function Dialogue(props: {
  titre: string;
  /** Nom accessible quand il diffère du titre affiché. */
  nomAccessible?: string;
  onFermer: () => void;
  children: ComponentChildren;
  classe?: string;
  role?: 'dialog' | 'alertdialog';
}) {
  const boite = useRef<HTMLDivElement>(null);
  const fermer = useRef(props.onFermer);
  fermer.current = props.onFermer;

  useEffect(() => {
    const precedent = document.activeElement as HTMLElement | null;
    const premier = boite.current?.querySelector<HTMLElement>('[data-focus-initial]') ??
      boite.current?.querySelector<HTMLElement>(FOCALISABLES);
    premier?.focus();
    return () => {
      if (precedent && document.contains(precedent)) precedent.focus();
    };
  }, []);

  const auClavier = (ev: KeyboardEvent) => {
    if (ev.key === 'Escape') {
      ev.stopPropagation();
      fermer.current();
      return;
    }
    if (ev.key !== 'Tab' || !boite.current) return;
    const elements = [...boite.current.querySelectorAll<HTMLElement>(FOCALISABLES)];
    if (elements.length === 0) return;
    const premier = elements[0]!;
    const dernier = elements[elements.length - 1]!;
    if (ev.shiftKey && document.activeElement === premier) {
      ev.preventDefault();
      dernier.focus();
    } else if (!ev.shiftKey && document.activeElement === dernier) {
      ev.preventDefault();
      premier.focus();
    }
  };

  return (
    <div class="nk-voile" onMouseDown={(ev) => ev.target === ev.currentTarget && props.onFermer()}>
      <div
        ref={boite}
        class={`nk-dialogue${props.classe ? ` ${props.classe}` : ''}`}
        role={props.role ?? 'dialog'}
        aria-modal="true"
        aria-label={props.nomAccessible ?? props.titre}
        onKeyDown={auClavier}
      >
        <h2 class="nk-dialogue-titre">{props.titre}</h2>
        {props.children}
      </div>
    </div>
  );
}
