// Brouillon d'une nouvelle fiche, un par module et par mode, dans le stockage de l'appareil.
// Il porte le compte qui l'a tapé : un autre compte de l'appareil ne le voit ni ne l'écrase.

import type { ValeursFiche } from '../../modules/types';
import {
  effacerCle,
  ecrireJson,
  estObjet,
  lireJson,
  stockageLocal,
  type StockageCleValeur,
} from '../../stockage/cle-valeur';

/** Clé réservée du brouillon (jamais un champ de fiche). */
const AUTEUR = '_auteur_brouillon';

export function cleBrouillon(idModule: string, modeFormation: boolean): string {
  return `nakori-draft-${idModule}-${modeFormation ? 'form' : 'op'}`;
}

/** Brouillon tel que rangé, et s'il appartient à un autre compte que `compte`. */
function brouillonRange(stockage: StockageCleValeur | null, cle: string, compte: string | null) {
  const lu = lireJson(stockage, cle);
  if (!estObjet(lu)) return { valeurs: {}, autreCompte: false };
  const { [AUTEUR]: auteur, ...valeurs } = lu;
  return { valeurs: valeurs as ValeursFiche, autreCompte: compte !== null && typeof auteur === 'string' && auteur !== compte };
}

/** Brouillon lu ; illisible, absent ou d'un autre compte → objet vide. */
export function lireBrouillon(
  idModule: string,
  modeFormation: boolean,
  stockage: StockageCleValeur | null = stockageLocal(),
  compte: string | null = null,
): ValeursFiche {
  const b = brouillonRange(stockage, cleBrouillon(idModule, modeFormation), compte);
  return b.autreCompte ? {} : b.valeurs;
}

/** Un stockage plein ou absent ne fait perdre que le brouillon ; celui d'un autre compte reste à lui. */
export function ecrireBrouillon(
  idModule: string,
  modeFormation: boolean,
  valeurs: ValeursFiche,
  stockage: StockageCleValeur | null = stockageLocal(),
  compte: string | null = null,
): void {
  const cle = cleBrouillon(idModule, modeFormation);
  if (brouillonRange(stockage, cle, compte).autreCompte) return;
  ecrireJson(stockage, cle, compte === null ? valeurs : { ...valeurs, [AUTEUR]: compte });
}

export function effacerBrouillon(
  idModule: string,
  modeFormation: boolean,
  stockage: StockageCleValeur | null = stockageLocal(),
  compte: string | null = null,
): void {
  const cle = cleBrouillon(idModule, modeFormation);
  if (!brouillonRange(stockage, cle, compte).autreCompte) effacerCle(stockage, cle);
}
