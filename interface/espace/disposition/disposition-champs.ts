// Placement des champs d'un formulaire : pourcentage de ligne (grand écran), demi ou pleine
// largeur (téléphone), profil.

import type { DefinitionChamp } from '../../modules/types';
import { apparierChampsTelephone, type ColonneTelephone } from './appariement-telephone';
import { dispositionFormulaire } from './disposition-formulaire';
import type { ProfilChamp } from './profils-champ';

export interface PlacementChamp {
  pourcentage: number;
  profil: ProfilChamp;
  telephone: ColonneTelephone;
  ligneIndex: number;
}

export function placerChamps(champs: readonly DefinitionChamp[], devise: string): Map<string, PlacementChamp> {
  const lignes = dispositionFormulaire(champs);
  const paires = apparierChampsTelephone(champs, devise);
  const placements = new Map<string, PlacementChamp>();
  champs.forEach((c, i) => {
    const d = lignes[i]!;
    placements.set(c.cle, { pourcentage: d.pourcentage, profil: d.profil, telephone: paires[i]!, ligneIndex: d.ligneIndex });
  });
  return placements;
}

/** Champs de la création rapide : les six premiers ni calculés ni notes, plus tout autre obligatoire. */
export function champsCreationRapide(champs: readonly DefinitionChamp[]): DefinitionChamp[] {
  const saisissables = champs.filter((c) => c.type !== 'calcule' && c.type !== 'textarea');
  const premiers = new Set(saisissables.slice(0, 6));
  return saisissables.filter((c) => premiers.has(c) || c.obligatoire === true);
}
