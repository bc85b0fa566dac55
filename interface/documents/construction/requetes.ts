// Demandes de document des points d'entrée : fiches visées, sorte, titre et orientation.

import type { DefinitionModule, ValeursFiche } from '../../modules/types';
import type { Orientation } from '../orientations';

export interface RequeteDocument {
  module: DefinitionModule;
  fiches: readonly ValeursFiche[];
  sorte: 'fiche' | 'liste';
  titre: string;
  orientation: Orientation;
  signable?: boolean;
}

/** Page fiche, « Consulter / PDF A4 interne », « Imprimer A4 » : la fiche seule. */
export const requeteFiche = (module: DefinitionModule, fiche: ValeursFiche, orientation: Orientation): RequeteDocument => ({
  module, fiches: [fiche], sorte: 'fiche', titre: module.objetCentral, orientation,
});

/** « Exporter PDF sélection » : les fiches choisies, dans l'ordre de la liste. */
export const requeteSelection = (
  module: DefinitionModule,
  fiches: readonly ValeursFiche[],
  orientation: Orientation,
): RequeteDocument => ({ module, fiches, sorte: 'liste', titre: `${module.nom} — Sélection`, orientation });

/** « Aperçu » de la liste : les fiches affichées après recherche et filtre. */
export const requeteEtat = (
  module: DefinitionModule,
  fiches: readonly ValeursFiche[],
  orientation: Orientation,
): RequeteDocument => ({ module, fiches, sorte: 'liste', titre: `État — ${module.nom}`, orientation });
