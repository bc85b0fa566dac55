// Verrouillages automatiques d'une session ouverte : inactivité (contrôle toutes les 15 s)
// et retour de l'arrière-plan. Installés à l'ouverture de la session, retirés au verrouillage.

export const LIMITE_INACTIVITE_MS = 900000;
export const LIMITE_INACTIVITE_SECONDAIRE_MS = 300000;
export const PERIODE_CONTROLE_MS = 15000;

export type CauseExpiration = 'inactivite' | 'arriere-plan';

/** Vrai quand la limite est atteinte depuis la dernière saisie. */
export const inactiviteExpiree = (maintenant: number, derniereActivite: number, limiteMs: number): boolean =>
  maintenant - derniereActivite >= limiteMs;

export interface OptionsSurveillance {
  limiteMs: number;
  surExpiration: (cause: CauseExpiration) => void;
  maintenant?: () => number;
  fenetre?: Pick<Window, 'addEventListener' | 'removeEventListener'>;
  doc?: Pick<Document, 'addEventListener' | 'removeEventListener' | 'hidden'>;
}

export interface Surveillance {
  arreter: () => void;
  /** Remet l'horloge d'inactivité à zéro (connexion, saisie). */
  marquerActivite: () => void;
}

/** Seuls un appui de pointeur et une frappe comptent comme activité (ni survol, ni défilement). */
export function surveillerSession(o: OptionsSurveillance): Surveillance {
  const maintenant = o.maintenant ?? Date.now;
  const fenetre = o.fenetre ?? window;
  const doc = o.doc ?? document;
  let derniereActivite = maintenant();
  let cacheDepuis: number | null = null;
  let active = true;

  const expirer = (cause: CauseExpiration) => {
    if (!active) return;
    arreter();
    o.surExpiration(cause);
  };
  const marquerActivite = () => {
    derniereActivite = maintenant();
  };
  const controler = () => {
    if (inactiviteExpiree(maintenant(), derniereActivite, o.limiteMs)) expirer('inactivite');
  };
  const surVisibilite = () => {
    if (doc.hidden) {
      cacheDepuis = maintenant();
      return;
    }
    if (cacheDepuis !== null && maintenant() - cacheDepuis >= o.limiteMs) {
      expirer('arriere-plan');
      return;
    }
    cacheDepuis = null;
  };
  const minuteur = setInterval(controler, PERIODE_CONTROLE_MS);
  fenetre.addEventListener('pointerdown', marquerActivite, true);
  fenetre.addEventListener('keydown', marquerActivite, true);
  doc.addEventListener('visibilitychange', surVisibilite);

  function arreter() {
    if (!active) return;
    active = false;
    clearInterval(minuteur);
    fenetre.removeEventListener('pointerdown', marquerActivite, true);
    fenetre.removeEventListener('keydown', marquerActivite, true);
    doc.removeEventListener('visibilitychange', surVisibilite);
  }
  return { arreter, marquerActivite };
}
