// Colonnes d'un état de liste : celles du module, complétées en paysage jusqu'au maximum.

import type { DefinitionModule } from '../../modules/types';
import { geometrieA4 } from '../geometrie';
import type { Orientation } from '../orientations';

export function colonnesListe(module: DefinitionModule, orientation: Orientation): string[] {
  const max = geometrieA4(orientation).maxColonnes;
  const colonnes = [...module.colonnes];
  if (orientation === 'landscape') {
    for (const champ of module.champs) {
      if (colonnes.length >= max) break;
      if (champ.type === 'textarea' || colonnes.includes(champ.cle)) continue;
      colonnes.push(champ.cle);
    }
  }
  return colonnes.slice(0, max);
}
