// Chargement des fiches d'un module et des tables référencées.

import type { DefinitionModule, Fiche } from '../modules/types';
import { base } from '../stockage/base';
import { trierParModification } from './liste/tri';

/** Tables reçues de l'appareil maître (appareil secondaire). */
export type TablesRecues = Readonly<Record<string, readonly Fiche[] | undefined>>;

export interface Chargement {
  fiches: Fiche[];
  /** Fiches de chaque table référencée, par nom de table. */
  references: Record<string, Fiche[]>;
}

const estFormation = (f: Fiche) => f.est_formation === true;

/** Tables référencées par les champs du module, sans doublon. */
export function tablesReferencees(module: DefinitionModule): string[] {
  const tables: string[] = [];
  for (const c of module.champs) if (c.reference && !tables.includes(c.reference)) tables.push(c.reference);
  return tables;
}

/** Depuis les tables reçues : fiches hors formation, les plus récentes d'abord. */
export function chargerDepuisTables(module: DefinitionModule, tables: TablesRecues): Chargement {
  const garder = (t: string) => (tables[t] ?? []).filter((f) => !estFormation(f));
  const references: Record<string, Fiche[]> = {};
  for (const t of tablesReferencees(module)) references[t] = garder(t);
  return { fiches: trierParModification(garder(module.table)), references };
}

async function lireTable(table: string, modeFormation: boolean): Promise<Fiche[]> {
  const toutes = await base.tableFiches(table).toArray();
  return toutes.filter((f) => estFormation(f) === modeFormation);
}

/** Depuis la base locale, selon le mode formation ; une table référencée illisible compte vide. */
export async function chargerDepuisBase(module: DefinitionModule, modeFormation: boolean): Promise<Chargement> {
  const fiches = trierParModification(await lireTable(module.table, modeFormation));
  const references: Record<string, Fiche[]> = {};
  for (const t of tablesReferencees(module)) {
    try {
      references[t] = await lireTable(t, modeFormation);
    } catch {
      references[t] = [];
    }
  }
  return { fiches, references };
}
