// Contenu d'une sauvegarde : identité de travail puis les cinq tables entières, dans l'ordre.
import { MODULES } from '../modules/registre';
import type { Fiche } from '../modules/types';
import { base } from '../stockage/base';

export const APPLICATION = 'com.nakori.velorane';

export interface ContenuSauvegarde {
  application: string;
  exporte_le: string;
  structure: unknown;
  [table: string]: unknown;
}

/** Lecture des cinq tables dans une seule transaction (instantané cohérent). */
export async function construireContenu(structure: unknown, maintenant: Date = new Date()): Promise<ContenuSauvegarde> {
  const tables = MODULES.map((m) => base.tableFiches(m.table));
  const listes = await base.transaction('r', tables, () => Promise.all(tables.map((t) => t.toArray())));
  const contenu: ContenuSauvegarde = { application: APPLICATION, exporte_le: maintenant.toISOString(), structure };
  MODULES.forEach((m, i) => {
    contenu[m.table] = listes[i] as Fiche[];
  });
  return contenu;
}
