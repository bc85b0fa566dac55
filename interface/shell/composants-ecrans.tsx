// Composant de chaque écran existant. Un écran absent d'ici n'a ni entrée de menu ni bouton :
// les écrans suivants (équipe, journal, formation, aide, à propos) s'ajoutent ici.
import type { ComponentType } from 'preact';
import type { CleEcran, ProprietesEcran } from './ecrans';
import { EcranModule } from '../espace/EcranModule';
import { EcranEquipe } from '../equipe/EcranEquipe';
import { EcranAide } from '../formation/aide/EcranAide';
import { EcranAPropos } from '../formation/apropos/EcranAPropos';
import { EcranFormation } from '../formation/EcranFormation';
import { EcranJournal } from '../journal/EcranJournal';
import { EcranParametres } from './EcranParametres';
import { TableauDeBord } from './TableauDeBord';

export const COMPOSANTS_ECRANS: Partial<Record<CleEcran, ComponentType<ProprietesEcran>>> = {
  accueil: TableauDeBord,
  // Espace de travail des modules (interface/espace/EcranModule.tsx).
  module: EcranModule,
  parametres: EcranParametres,
  equipe: EcranEquipe,
  journal: EcranJournal,
  formation: EcranFormation,
  aide: EcranAide,
  apropos: EcranAPropos,
};

/** Écrans qui existent dans cette version (pour les menus). */
export const ecranExiste = (cle: CleEcran): boolean => COMPOSANTS_ECRANS[cle] !== undefined;
