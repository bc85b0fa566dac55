// Entrées des menus et de la barre latérale : seulement les écrans qui existent, avec leurs
// droits, et jamais les écrans protégés sur un appareil secondaire.
import { type CleEcran } from '../../ecrans/ecrans';
import { ecranAutorise, ECRANS } from './table-ecrans';
import type { Acces } from './navigation';

export interface EntreeEcran {
  cle: CleEcran;
  libelle: string;
  icone: string;
}

type Variante = 'principal' | 'plus' | 'laterale';

// Un seul nom par écran, le même partout : celui de la table des écrans.
const ENTREES: Record<Variante, readonly CleEcran[]> = {
  principal: ['projection', 'parametres', 'equipe', 'journal', 'formation', 'aide', 'apropos'],
  plus: ['accueil', 'projection', 'parametres', 'equipe', 'journal', 'formation', 'aide', 'apropos'],
  laterale: ['projection', 'equipe', 'journal', 'formation', 'aide', 'apropos'],
};

/** Entrées d'écran d'un menu, dans l'ordre du menu. */
export function entreesEcrans(variante: Variante, acces: Acces, existe: (cle: CleEcran) => boolean): EntreeEcran[] {
  return ENTREES[variante]
    .filter((cle) => existe(cle) && ecranAutorise(cle, acces.droits, acces.estSecondaire))
    .map((cle) => ({ cle, libelle: ECRANS[cle].titreDefaut, icone: ECRANS[cle].icone }));
}

/** Bouton « Paramètres » de l'en-tête. */
export const boutonParametresVisible = (acces: Acces, existe: (cle: CleEcran) => boolean): boolean =>
  existe('parametres') && ecranAutorise('parametres', acces.droits, acces.estSecondaire);
