// Zoom et ajustement de l'aperçu, recalculés à l'image suivante après tout changement
// et à chaque redimensionnement de la scène ou de la fenêtre.

import { useCallback, useEffect, useRef, useState } from 'preact/hooks';
import type { Orientation } from '../orientations';
import {
  hauteurFeuillePx,
  largeurFeuillePx,
  tailleCadre,
  zoomAjuste,
  zoomMoins,
  zoomPlus,
  type ModeAjustement,
} from './zoom';

/** Taille intérieure d'un élément, marges intérieures retirées. */
function tailleInterieure(el: HTMLElement) {
  const style = getComputedStyle(el);
  const px = (v: string) => Number.parseFloat(v) || 0;
  return {
    largeur: el.clientWidth - px(style.paddingLeft) - px(style.paddingRight),
    hauteur: el.clientHeight - px(style.paddingTop) - px(style.paddingBottom),
  };
}

export function useZoomApercu(orientation: Orientation, declencheurs: readonly unknown[]) {
  const [zoom, setZoom] = useState(1);
  const [mode, setMode] = useState<ModeAjustement>('width');
  const [hauteurContenu, setHauteurContenu] = useState(hauteurFeuillePx(orientation));
  const [redimensions, setRedimensions] = useState(0);
  const scene = useRef<HTMLDivElement>(null);
  const feuille = useRef<HTMLDivElement>(null);
  const S = largeurFeuillePx(orientation);
  const H = Math.max(hauteurFeuillePx(orientation), hauteurContenu);

  useEffect(() => {
    const signaler = () => setRedimensions((n) => n + 1);
    window.addEventListener('resize', signaler);
    const observateur = typeof ResizeObserver === 'function' ? new ResizeObserver(signaler) : undefined;
    if (scene.current) observateur?.observe(scene.current);
    return () => {
      window.removeEventListener('resize', signaler);
      observateur?.disconnect();
    };
  }, []);

  useEffect(() => {
    const image = requestAnimationFrame(() => {
      const contenu = feuille.current?.scrollHeight ?? 0;
      const hauteur = Math.max(hauteurFeuillePx(orientation), contenu);
      setHauteurContenu(hauteur);
      if (!scene.current) return;
      setZoom((z) => zoomAjuste(mode, z, tailleInterieure(scene.current!), largeurFeuillePx(orientation), hauteur));
    });
    return () => cancelAnimationFrame(image);
  }, [mode, zoom, orientation, redimensions, ...declencheurs]);

  const plus = useCallback(() => {
    setMode('manual');
    setZoom(zoomPlus);
  }, []);
  const moins = useCallback(() => {
    setMode('manual');
    setZoom(zoomMoins);
  }, []);

  return { zoom, mode, setMode, plus, moins, scene, feuille, largeur: S, hauteur: H, cadre: tailleCadre(zoom, S, H) };
}
