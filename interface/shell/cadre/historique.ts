// Historique de navigation : au plus 40 positions, la plus ancienne sort la première.
import type { IdModule } from '../../modules/types';
import type { CleEcran, PositionNavigation } from '../../ecrans/ecrans';

export const MAX_HISTORIQUE = 40;

/** Position courante : le module n'est retenu que sur l'écran « module ». */
export function positionCourante(ecran: CleEcran, moduleId: IdModule): PositionNavigation {
  return ecran === 'module' ? { ecran, moduleId } : { ecran };
}

/** Même écran et même module (un module absent compte comme vide). */
export function memePosition(a: PositionNavigation, b: PositionNavigation): boolean {
  return a.ecran === b.ecran && (a.moduleId ?? '') === (b.moduleId ?? '');
}

/** Ajoute la position courante, sauf quand elle est déjà la destination ; garde les 40 dernières. */
export function empilerPosition(
  historique: readonly PositionNavigation[],
  courante: PositionNavigation,
  destination: PositionNavigation,
): PositionNavigation[] {
  if (memePosition(courante, destination)) return [...historique];
  return [...historique, courante].slice(-MAX_HISTORIQUE);
}
