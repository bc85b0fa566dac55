// Nombre de fiches de chaque module, fiches de formation exclues.
import { MODULES } from '../modules/registre';
import type { Fiche, IdModule } from '../modules/types';
import { base } from '../stockage/base';
import { PREFIXE_FORMATION } from '../stockage/fiches';

export type NombresFiches = Partial<Record<IdModule, number>>;

const horsFormation = (f: { est_formation?: unknown }) => f.est_formation !== true;

/**
 * Dans la base locale, sans lire une seule fiche : le nombre de clés de la table moins celui de la
 * plage des ids de formation (temps indépendant du nombre de fiches).
 */
export async function compterFiches(): Promise<NombresFiches> {
  const nombres: NombresFiches = {};
  for (const m of MODULES) {
    const table = base.tableFiches(m.table);
    const [tout, formation] = await Promise.all([table.count(), table.where(':id').startsWith(PREFIXE_FORMATION).count()]);
    nombres[m.id] = tout - formation;
  }
  return nombres;
}

/** Dans les tables reçues de l'appareil maître (appareil secondaire). */
export function compterDansTables(tables: Readonly<Record<string, readonly Fiche[]>>): NombresFiches {
  const nombres: NombresFiches = {};
  for (const m of MODULES) nombres[m.id] = (tables[m.table] ?? []).filter(horsFormation).length;
  return nombres;
}

export const totalFiches = (n: NombresFiches): number => Object.values(n).reduce((a, b) => a + (b ?? 0), 0);
