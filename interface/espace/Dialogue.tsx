// Fenêtre modale : focus placé à l'ouverture, gardé à l'intérieur, rendu à la fermeture.
import type { ComponentChildren } from 'preact';
import { useRef } from 'preact/hooks';
import { clavierPiege, usePiegeFocus } from '../ui/piege-focus';
import './espace.css';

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

  usePiegeFocus(boite, '[data-focus-initial]');
  const auClavier = (ev: KeyboardEvent) => clavierPiege(ev, boite.current, () => fermer.current());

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
