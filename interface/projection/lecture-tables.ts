// Fiches lues pour la projection (modules 1, 3, 4 et 5) : base locale selon le mode formation, ou tables reçues
// de l'appareil maître sur un appareil secondaire.
import type { Fiche } from '../modules/types';
import { base } from '../stockage/base';
import { plansDisponibles, type TablesProjection } from './donnees-plan';

export const TABLES_PROJECTION = { plans: 'plans_retraite', epargne: 'epargne_retraite', revenus: 'revenus_passifs', actifs: 'patrimoine_actifs' } as const;

/**
 * `premierPlan` : seulement les versements et flux du premier plan (par code), lus par l'index
 * `code_plan` (carte du tableau de bord : pas de choix de plan).
 */
export async function lireTablesProjection(
  modeFormation: boolean,
  recues: Readonly<Record<string, readonly Fiche[]>> | null,
  premierPlan = false,
): Promise<TablesProjection> {
  const garder = (f: Fiche) => (f.est_formation === true) === (recues ? false : modeFormation);
  if (!recues && premierPlan) {
    // premier code par l'index (ordre binaire des codes, celui des codes générés)
    const premier = await base.tableFiches(TABLES_PROJECTION.plans).orderBy('code_plan').filter((f) => garder(f) && f.code_plan !== '').first();
    const plans = premier ? [premier] : [];
    const code = plansDisponibles(plans)[0]?.code;
    if (code === undefined) return { plans, epargne: [], revenus: [], actifs: [] };
    const duPlan = async (table: string) => (await base.tableFiches(table).where('code_plan').equals(code).toArray()).filter(garder);
    const [epargne, revenus, actifs] = await Promise.all([duPlan(TABLES_PROJECTION.epargne), duPlan(TABLES_PROJECTION.revenus), duPlan(TABLES_PROJECTION.actifs)]);
    return { plans, epargne, revenus, actifs };
  }
  const lire = async (table: string) =>
    (recues ? (recues[table] ?? []) : await base.tableFiches(table).toArray()).filter(garder);
  const [plans, epargne, revenus, actifs] = await Promise.all([
    lire(TABLES_PROJECTION.plans),
    lire(TABLES_PROJECTION.epargne),
    lire(TABLES_PROJECTION.revenus),
    lire(TABLES_PROJECTION.actifs),
  ]);
  return { plans, epargne, revenus, actifs };
}
