// Nombre de fiches de chaque module, fiches de formation exclues (base locale : compter-fiches-base).
import { MODULES } from '../../modules/registre';
import type { Fiche, IdModule } from '../../modules/types';

export type NombresFiches = Partial<Record<IdModule, number>>;

const horsFormation = (f: { est_formation?: unknown }) => f.est_formation !== true;

/** Dans les tables reçues de l'appareil maître (appareil secondaire). */
export function compterDansTables(tables: Readonly<Record<string, readonly Fiche[]>>): NombresFiches {
  const nombres: NombresFiches = {};
  for (const m of MODULES) nombres[m.id] = (tables[m.table] ?? []).filter(horsFormation).length;
  return nombres;
}

export const totalFiches = (n: NombresFiches): number => Object.values(n).reduce((a, b) => a + (b ?? 0), 0);
