// Fin d'une ligne du formulaire : un champ passé à la ligne n'entraîne pas la ligne suivante.
import type { DefinitionChamp } from '../../modules/types';
import type { PlacementChamp } from '../disposition/disposition-champs';

export function sautDeLigne(placements: ReadonlyMap<string, PlacementChamp>, champs: readonly DefinitionChamp[], i: number) {
  const avant = i > 0 ? placements.get(champs[i - 1]!.cle) : undefined;
  const ici = placements.get(champs[i]!.cle);
  if (!avant || !ici || avant.ligneIndex === ici.ligneIndex) return null;
  return <div class="nk-saut-ligne" aria-hidden="true" />;
}
