// Propriétés communes aux deux tableaux de la liste (large et téléphone).
import type { DefinitionModule, Fiche } from '../../modules/types';
import type { EtatTri } from './use-liste-module';

export interface ProprietesTableau {
  module: DefinitionModule;
  fiches: readonly Fiche[];
  devise: string;
  tri: EtatTri;
  selection: readonly string[];
  toutSelectionne: boolean;
  basculerTout: () => void;
}
