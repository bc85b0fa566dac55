// Fiche de saisie vierge pour le terrain : champs saisissables, cases à reporter.

import type { DefinitionModule } from '../../modules/types';
import type { DocumentA4, StructureDocument } from '../document-a4';
import { geometrieA4 } from '../geometrie';
import type { Orientation } from '../orientations';

export const titreFicheVierge = (module: DefinitionModule) => `Fiche de saisie vierge — ${module.nom}`;

export function construireDocumentVierge(
  module: DefinitionModule,
  structure: StructureDocument,
  orientation: Orientation,
  dateDocument: string,
): DocumentA4 {
  const champs = module.champs
    .filter((c) => c.type !== 'calcule')
    .slice(0, geometrieA4(orientation).maxChampsVierge);
  const entetes = ['Repère', ...champs.map((c) => c.libelle), 'Reporté', 'Réf. app'];
  const nbLignes = orientation === 'landscape' ? 10 : 12;
  const lignes = Array.from({ length: nbLignes }, (_, i) => [String(i + 1), ...champs.map(() => ''), '[ ]', '']);
  return {
    titre: titreFicheVierge(module),
    dateDocument,
    structure,
    entetes,
    lignes,
    alignements: entetes.map(() => 'left' as const),
    signable: false,
    orientation,
    sorte: 'vierge',
  };
}
