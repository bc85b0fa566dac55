// Visualiseur A4 : barre de titre, zoom et pages, feuille de la page courante, actions et ligne d'état.

import type { JSX } from 'preact';
import { useEffect, useRef } from 'preact/hooks';
import { FOCALISABLES, clavierPiege, usePiegeFocus } from '../../ui/piege-focus';
import { COULEURS_DOCUMENT } from '../couleurs-document';
import { FeuilleA4 } from './FeuilleA4';
import { useVisionneuse, type ProprietesVisionneuse } from './use-visionneuse';
import { pourcentage } from './zoom';
import './visionneuse.css';

export type { ActionsVisionneuse, ProprietesVisionneuse } from './use-visionneuse';

/** Couleurs propres au document, exposées à la feuille de style de l'aperçu. */
const VARIABLES_DOCUMENT = Object.fromEntries(
  Object.entries(COULEURS_DOCUMENT).map(([nom, valeur]) => [`--nk-doc-${nom.replace(/[A-Z]/g, (c) => `-${c.toLowerCase()}`)}`, valeur]),
) as JSX.CSSProperties;

const Chevron = () => (
  <svg viewBox="0 0 24 24" width="16" height="16" aria-hidden="true">
    <path d="M15 6l-6 6 6 6" fill="none" stroke="currentColor" stroke-width="2" stroke-linecap="round" />
  </svg>
);
const Croix = () => (
  <svg viewBox="0 0 24 24" width="16" height="16" aria-hidden="true">
    <path d="M6 6l12 12M18 6L6 18" fill="none" stroke="currentColor" stroke-width="2" stroke-linecap="round" />
  </svg>
);

export function VisionneuseA4(props: ProprietesVisionneuse) {
  const v = useVisionneuse(props);
  const boite = useRef<HTMLDivElement>(null);
  const fermer = useRef(props.onFermer);
  fermer.current = props.onFermer;
  const titre = props.document.titre;

  usePiegeFocus(boite, '[data-testid="doc-btn-retour"]');
  const auClavier = (ev: KeyboardEvent) => {
    // Focus sur la boîte elle-même (clic hors des boutons) : Maj+Tab va au dernier bouton, pas derrière elle.
    if (ev.key === 'Tab' && ev.shiftKey && ev.target === boite.current) {
      ev.preventDefault();
      [...(boite.current?.querySelectorAll<HTMLElement>(FOCALISABLES) ?? [])].at(-1)?.focus();
      return;
    }
    clavierPiege(ev, boite.current, () => fermer.current());
  };

  // Focus tombé sur la page (bouton devenu inactif sous le doigt) : Échap ferme toujours, Tab revient dedans.
  useEffect(() => {
    const surTouche = (ev: KeyboardEvent) => {
      const b = boite.current;
      const actif = document.activeElement;
      if (!b || (actif !== null && actif !== document.body)) return;
      if (ev.key === 'Escape') {
        ev.preventDefault();
        fermer.current();
      } else if (ev.key === 'Tab') {
        ev.preventDefault();
        (b.querySelector<HTMLElement>(FOCALISABLES) ?? b).focus();
      }
    };
    document.addEventListener('keydown', surTouche);
    return () => document.removeEventListener('keydown', surTouche);
  }, []);

  const { zoom } = v;
  const orientationBouton = (o: 'portrait' | 'landscape', texte: string) => (
    <button
      type="button"
      role="radio"
      aria-checked={v.orientation === o}
      class={`nk-doc-bouton${v.orientation === o ? ' nk-doc-actif' : ''}`}
      data-testid={`orientation-apercu-${o}`}
      onClick={() => props.onOrientation(o)}
    >
      {texte}
    </button>
  );

  return (
    <div class="nk-doc-voile" style={VARIABLES_DOCUMENT}>
      <div
        ref={boite}
        class={`nk-doc-boite${v.pleinEcran ? ' nk-doc-plein-ecran' : ''}`}
        role="dialog"
        aria-modal="true"
        aria-label={`Visualiseur PDF A4 : ${titre}`}
        tabIndex={-1}
        data-testid="visualiseur-a4-interne"
        data-source="a4-proportionnel"
        onKeyDown={auClavier}
      >
        <div class="nk-doc-barre nk-doc-barre-titre" data-testid="barre-doc-superieure">
          <button type="button" class="nk-doc-bouton" aria-label="Retour à l'écran précédent" data-testid="doc-btn-retour" onClick={props.onFermer}>
            <Chevron /> Retour
          </button>
          <h2 class="nk-doc-titre" title={titre}>{titre}</h2>
          <button type="button" class="nk-doc-bouton" aria-label="Fermer le visualiseur documentaire" data-testid="fermer-apercu" onClick={props.onFermer}>
            <Croix /> Fermer
          </button>
        </div>

        <div class="nk-doc-barre nk-doc-barre-zoom" data-testid="barre-doc-zoom">
          <div class="nk-doc-groupe" role="radiogroup" aria-label="Orientation A4">
            {orientationBouton('portrait', 'Portrait')}
            {orientationBouton('landscape', 'Paysage')}
          </div>
          <div class="nk-doc-groupe">
            <button type="button" class="nk-doc-bouton" aria-label="Zoom arrière" data-testid="doc-zoom-moins" onClick={zoom.moins}>−</button>
            <span class="nk-doc-pct" data-testid="doc-zoom-pct">{pourcentage(zoom.zoom)}</span>
            <button type="button" class="nk-doc-bouton" aria-label="Zoom avant" data-testid="doc-zoom-plus" onClick={zoom.plus}>+</button>
            <button
              type="button"
              class={`nk-doc-bouton${zoom.mode === 'width' ? ' nk-doc-actif' : ''}`}
              aria-pressed={zoom.mode === 'width'}
              title="Ajuster à la largeur"
              data-testid="doc-zoom-fit"
              onClick={() => zoom.setMode('width')}
            >
              Largeur
            </button>
            <button
              type="button"
              class={`nk-doc-bouton${zoom.mode === 'page' ? ' nk-doc-actif' : ''}`}
              aria-pressed={zoom.mode === 'page'}
              title="Ajuster à la page entière"
              data-testid="doc-zoom-page"
              onClick={() => zoom.setMode('page')}
            >
              Page
            </button>
            <button
              type="button"
              class={`nk-doc-bouton${v.pleinEcran ? ' nk-doc-actif' : ''}`}
              aria-pressed={v.pleinEcran}
              data-testid="doc-plein-ecran"
              onClick={v.basculerPleinEcran}
            >
              {v.pleinEcran ? 'Réduire' : 'Plein écran'}
            </button>
          </div>
          <div class="nk-doc-groupe">
            <button type="button" class="nk-doc-bouton" data-testid="doc-page-prec" disabled={v.page === 0} onClick={v.precedente}>
              Préc.
            </button>
            <span class="nk-doc-page" data-testid="doc-page-ind">{`Page ${v.page + 1} / ${v.pages.length}`}</span>
            <button
              type="button"
              class="nk-doc-bouton"
              data-testid="doc-page-suiv"
              disabled={v.page >= v.pages.length - 1}
              onClick={v.suivante}
            >
              Suiv.
            </button>
          </div>
        </div>

        {/* scène défilante atteignable au clavier : flèches et Page suivante déplacent la feuille */}
        <div class="nk-doc-scene" ref={zoom.scene} tabIndex={0} role="region" aria-label="Page du document">
          <div class="nk-doc-cadre" style={{ width: `${zoom.cadre.largeur}px`, height: `${zoom.cadre.hauteur}px` }}>
            <div class="nk-doc-echelle" ref={zoom.feuille} style={{ transform: `scale(${zoom.zoom})` }}>
              <FeuilleA4 document={v.documentPagine} page={v.pageCourante} index={v.page} total={v.pages.length} />
            </div>
          </div>
        </div>

        <div class="nk-doc-barre nk-doc-barre-bas" data-testid="barre-doc-inferieure">
          {/* zone vivante toujours en place, sans place prise à vide */}
          <span class={v.statut !== '' ? 'nk-doc-statut' : undefined} role="status">
            {v.statut}
          </span>
          <div class="nk-doc-actions">
            <button type="button" class="nk-doc-bouton" data-testid="apercu-imprimer" onClick={v.imprimer}>Imprimer</button>
            <button type="button" class="nk-doc-bouton nk-doc-principal" data-testid="apercu-telecharger-pdf" onClick={v.enregistrer}>
              Enregistrer PDF
            </button>
            <button type="button" class="nk-doc-bouton" data-testid="apercu-partager" onClick={v.partager}>Partager</button>
            <button
              type="button"
              class="nk-doc-bouton"
              title="Ouvrir dans une application PDF externe (facultatif)"
              data-testid="apercu-ouvrir-externe"
              onClick={v.externe}
            >
              Externe
            </button>
          </div>
        </div>
      </div>
    </div>
  );
}
