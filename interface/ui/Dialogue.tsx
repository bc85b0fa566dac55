import type { ComponentChildren } from 'preact';
import { useRef } from 'preact/hooks';
import { clavierPiege, usePiegeFocus } from './piege-focus';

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
  usePiegeFocus(boite);
  const clavier = (e: KeyboardEvent) => clavierPiege(e, boite.current, surFermer);
  return (
    <div class="voile-dialogue">
      <div ref={boite} class={classe ? `dialogue ${classe}` : 'dialogue'} role="dialog" aria-modal="true" aria-label={libelle} onKeyDown={clavier}>
        <h2 class="dialogue-titre">{titre}</h2>
        {children}
      </div>
    </div>
  );
}
