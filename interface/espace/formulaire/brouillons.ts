// Brouillon d'une nouvelle fiche, un par module et par mode, dans le stockage de l'appareil.

import type { ValeursFiche } from '../../modules/types';
import {
  effacerCle,
  ecrireJson,
  estObjet,
  lireJson,
  stockageLocal,
  type StockageCleValeur,
} from '../../documents/stockage-cle-valeur';

export function cleBrouillon(idModule: string, modeFormation: boolean): string {
  return `nakori-draft-${idModule}-${modeFormation ? 'form' : 'op'}`;
}

/** Brouillon lu ; illisible ou absent → objet vide. */
export function lireBrouillon(
  idModule: string,
  modeFormation: boolean,
  stockage: StockageCleValeur | null = stockageLocal(),
): ValeursFiche {
  const lu = lireJson(stockage, cleBrouillon(idModule, modeFormation));
  return estObjet(lu) ? lu : {};
}

/** Un stockage plein ou absent ne fait perdre que le brouillon. */
export function ecrireBrouillon(
  idModule: string,
  modeFormation: boolean,
  valeurs: ValeursFiche,
  stockage: StockageCleValeur | null = stockageLocal(),
): void {
  ecrireJson(stockage, cleBrouillon(idModule, modeFormation), valeurs);
}

export function effacerBrouillon(
  idModule: string,
  modeFormation: boolean,
  stockage: StockageCleValeur | null = stockageLocal(),
): void {
  effacerCle(stockage, cleBrouillon(idModule, modeFormation));
}
