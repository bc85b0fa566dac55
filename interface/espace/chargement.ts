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

/** Fiches lues par lots, dans une seule transaction (vue cohérente). */
const LOT = 500;

// Par lots de LOT : ni la base ni la page ne tiennent d'un coup la table entière sérialisée.
async function lireTable(table: string, modeFormation: boolean): Promise<Fiche[]> {
  const t = base.tableFiches(table);
  return base.transaction('r', t, async () => {
    const gardees: Fiche[] = [];
    let dernier: string | null = null;
    for (;;) {
      const lot: Fiche[] = await (dernier === null ? t.toCollection() : t.where(':id').above(dernier)).limit(LOT).toArray();
      for (const f of lot) if (estFormation(f) === modeFormation) gardees.push(f);
      if (lot.length < LOT) return gardees;
      dernier = lot[lot.length - 1]!.id;
    }
  });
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
