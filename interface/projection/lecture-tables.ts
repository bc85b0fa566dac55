// Fiches lues pour la projection : base locale selon le mode formation, ou tables reçues
// de l'appareil maître sur un appareil secondaire.
import type { Fiche } from '../modules/types';
import { base } from '../stockage/base';
import type { TablesProjection } from './donnees-plan';

const TABLES = { plans: 'plans_retraite', epargne: 'epargne_retraite', revenus: 'revenus_passifs' } as const;

export async function lireTablesProjection(
  modeFormation: boolean,
  recues: Readonly<Record<string, readonly Fiche[]>> | null,
): Promise<TablesProjection> {
  const garder = (f: Fiche) => (f.est_formation === true) === (recues ? false : modeFormation);
  const lire = async (table: string) =>
    (recues ? (recues[table] ?? []) : await base.tableFiches(table).toArray()).filter(garder);
  const [plans, epargne, revenus] = await Promise.all([lire(TABLES.plans), lire(TABLES.epargne), lire(TABLES.revenus)]);
  return { plans, epargne, revenus };
}
