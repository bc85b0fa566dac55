import { useLayoutEffect, useRef } from 'preact/hooks';
import { ajusterTitreUneLigne, retirerAjustement } from './ajuster-titre';

// Titre tenu sur une ligne entre deux tailles ; sans bornes, la feuille de style décide.
export function TitreAjuste({
  texte,
  min,
  max,
  niveau = 'h1',
  classe,
  id,
}: {
  texte: string;
  min?: number;
  max?: number;
  niveau?: 'h1' | 'h2' | 'span';
  classe?: string;
  id?: string;
}) {
  const ref = useRef<HTMLElement>(null);
  useLayoutEffect(() => {
    const el = ref.current;
    if (!el) return;
    if (min === undefined || max === undefined) {
      retirerAjustement(el);
      return;
    }
    const ajuster = () => ajusterTitreUneLigne(el, min, max);
    if (typeof ResizeObserver !== 'function') {
      ajuster();
      return;
    }
    // mesuré quand la page a sa mise en page (premier rappel de l'observateur), jamais de force
    // pendant le rendu : la première image n'attend pas une mise en page de plus
    let largeur = -1;
    const obs = new ResizeObserver(() => {
      if (el.clientWidth !== largeur) {
        largeur = el.clientWidth;
        ajuster();
      }
    });
    obs.observe(el);
    return () => obs.disconnect();
  }, [texte, min, max]);
  const Balise = niveau;
  return (
    <Balise ref={ref as never} id={id} class={`titre-une-ligne${classe ? ` ${classe}` : ''}`}>
      {texte}
    </Balise>
  );
}
