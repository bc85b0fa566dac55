// Entrées des menus et de la barre latérale : seulement les écrans qui existent, avec leurs
// droits, et jamais les écrans protégés sur un appareil secondaire.
import { ecranAutorise, ECRANS, type CleEcran } from './ecrans';
import type { Acces } from './navigation';

export interface EntreeEcran {
  cle: CleEcran;
  libelle: string;
  icone: string;
}

type Variante = 'principal' | 'plus' | 'laterale';

const LIBELLES: Record<Variante, ReadonlyArray<[CleEcran, string]>> = {
  principal: [
    ['projection', 'Projection retraite'],
    ['parametres', 'Paramètres'],
    ['equipe', 'Équipe & Wi-Fi'],
    ['journal', 'Journal SHA-256'],
    ['formation', 'Formation'],
    ['aide', 'Aide interactive'],
    ['apropos', 'À propos'],
  ],
  plus: [
    ['accueil', 'Tableau de bord'],
    ['projection', 'Projection retraite'],
    ['parametres', 'Paramètres'],
    ['equipe', 'Équipe & Wi-Fi'],
    ['journal', 'Audit SHA-256'],
    ['formation', 'Formation'],
    ['aide', 'Aide'],
    ['apropos', 'À propos'],
  ],
  laterale: [
    ['projection', 'Projection'],
    ['equipe', 'Équipe'],
    ['journal', 'Audit'],
    ['formation', 'Formation'],
    ['aide', 'Aide'],
    ['apropos', 'À propos'],
  ],
};

/** Entrées d'écran d'un menu, dans l'ordre du menu. */
export function entreesEcrans(variante: Variante, acces: Acces, existe: (cle: CleEcran) => boolean): EntreeEcran[] {
  return LIBELLES[variante]
    .filter(([cle]) => existe(cle) && ecranAutorise(cle, acces.droits, acces.estSecondaire))
    .map(([cle, libelle]) => ({ cle, libelle, icone: ECRANS[cle].icone }));
}

/** Bouton « Paramètres » de l'en-tête. */
export const boutonParametresVisible = (acces: Acces, existe: (cle: CleEcran) => boolean): boolean =>
  existe('parametres') && ecranAutorise('parametres', acces.droits, acces.estSecondaire);
