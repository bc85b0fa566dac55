// Lignes de contact du fabricant : une coordonnée vide n'est pas affichée du tout.
import { NUMERO_ASSISTANCE_FABRICANT, SITE_FABRICANT } from '../hote/fabricant';

export interface LigneContact {
  libelle: string;
  valeur: string;
}

/** Lignes « Assistance officielle » et « Portail officiel » de l'écran À propos, dans cet ordre. */
export function lignesContact(numero: string = NUMERO_ASSISTANCE_FABRICANT, site: string = SITE_FABRICANT): LigneContact[] {
  return [
    { libelle: 'Assistance officielle NAKORI (WhatsApp) :', valeur: numero.trim() },
    { libelle: 'Portail officiel :', valeur: site.trim() },
  ].filter((l) => l.valeur !== '');
}

/** Sous-titre de l'aide : l'assistance n'est citée que si son numéro est configuré. */
export const assistanceAide = (numero: string = NUMERO_ASSISTANCE_FABRICANT): string | null => numero.trim() || null;
