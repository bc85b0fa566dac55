// Disposition du cadre et classes de la racine du document (téléphone, clavier à l'écran).
import { useEffect, useState } from 'preact/hooks';
import type { Disposition } from '../../ecrans/ecrans';
import { CLASSE_CLAVIER, CLASSE_TELEPHONE, clavierOuvert, dispositionDeLargeur, estDispositionTelephone } from './disposition';

export interface EtatDisposition {
  disposition: Disposition;
  estTelephone: boolean;
}

function mesurer(): EtatDisposition {
  const grossier = typeof matchMedia === 'function' && matchMedia('(pointer: coarse)').matches;
  const estTelephone = estDispositionTelephone({ largeur: innerWidth, hauteur: innerHeight, pointeurGrossier: grossier });
  return { estTelephone, disposition: estTelephone ? 'telephone' : dispositionDeLargeur(innerWidth) };
}

export function useDisposition(): EtatDisposition {
  const [etat, setEtat] = useState(mesurer);

  useEffect(() => {
    const racine = document.documentElement;
    const appliquer = () => {
      const e = mesurer();
      racine.classList.toggle(CLASSE_TELEPHONE, e.estTelephone);
      racine.dataset.disposition = e.disposition;
      setEtat((avant) => (avant.estTelephone === e.estTelephone && avant.disposition === e.disposition ? avant : e));
    };
    const clavier = () => {
      const focalise = document.activeElement instanceof HTMLElement ? document.activeElement : null;
      const ouvert = clavierOuvert({
        largeur: innerWidth,
        hauteurFenetre: innerHeight,
        hauteurVisible: globalThis.visualViewport?.height ?? innerHeight,
        focalise: focalise ? { tagName: focalise.tagName, type: (focalise as HTMLInputElement).type } : null,
      });
      racine.classList.toggle(CLASSE_CLAVIER, ouvert);
    };
    let minuteur: ReturnType<typeof setTimeout> | undefined;
    const apresSortie = () => {
      clearTimeout(minuteur);
      minuteur = setTimeout(clavier, 40);
    };
    const redimensionner = () => {
      appliquer();
      clavier();
    };
    appliquer();
    clavier();
    addEventListener('resize', redimensionner);
    addEventListener('orientationchange', redimensionner);
    globalThis.visualViewport?.addEventListener('resize', clavier);
    document.addEventListener('focusin', clavier);
    document.addEventListener('focusout', apresSortie);
    return () => {
      clearTimeout(minuteur);
      removeEventListener('resize', redimensionner);
      removeEventListener('orientationchange', redimensionner);
      globalThis.visualViewport?.removeEventListener('resize', clavier);
      document.removeEventListener('focusin', clavier);
      document.removeEventListener('focusout', apresSortie);
    };
  }, []);

  return etat;
}
