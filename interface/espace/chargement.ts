// Chargement des fiches d'un module ; suggestions des champs référence, lues à part.

import { cleAffichageFiche } from '../modules/cle-affichage';
import { moduleParTable } from '../modules/registre';
import type { DefinitionModule, Fiche } from '../modules/types';
import { base } from '../stockage/base';
import { trierParModification } from './liste/tri';

/** Tables reçues de l'appareil maître (appareil secondaire). */
export type TablesRecues = Readonly<Record<string, readonly Fiche[] | undefined>>;

export interface Chargement {
  fiches: Fiche[];
}

/** Clés d'affichage proposées par table référencée, sans doublon ni vide. */
export type Suggestions = Record<string, string[]>;

const estFormation = (f: Fiche) => f.est_formation === true;

/** Tables référencées par les champs du module, sans doublon. */
export function tablesReferencees(module: DefinitionModule): string[] {
  const tables: string[] = [];
  for (const c of module.champs) if (c.reference && !tables.includes(c.reference)) tables.push(c.reference);
  return tables;
}

/** Depuis les tables reçues : fiches hors formation, les plus récentes d'abord. */
export function chargerDepuisTables(module: DefinitionModule, tables: TablesRecues): Chargement {
  return { fiches: trierParModification((tables[module.table] ?? []).filter((f) => !estFormation(f))) };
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

/** Depuis la base locale, selon le mode formation. */
export async function chargerDepuisBase(module: DefinitionModule, modeFormation: boolean): Promise<Chargement> {
  return { fiches: trierParModification(await lireTable(module.table, modeFormation)) };
}

function clesAffichage(table: string, fiches: readonly Fiche[]): string[] {
  const cible = moduleParTable(table);
  return cible ? [...new Set(fiches.map((f) => cleAffichageFiche(cible, f)).filter((c) => c !== ''))] : [];
}

/**
 * Suggestions des champs référence, lues quand un formulaire s'ouvre (la liste n'en a pas
 * besoin) ; seules les clés restent, table par table. Une table illisible ne propose rien.
 * `tables` : tables reçues de l'appareil maître, sinon la base locale selon le mode formation.
 */
export async function chargerSuggestions(
  module: DefinitionModule,
  modeFormation: boolean,
  tables: TablesRecues | null,
): Promise<Suggestions> {
  const suggestions: Suggestions = {};
  for (const t of tablesReferencees(module)) {
    try {
      const fiches = tables ? (tables[t] ?? []).filter((f) => !estFormation(f)) : await lireTable(t, modeFormation);
      suggestions[t] = clesAffichage(t, fiches);
    } catch {
      suggestions[t] = [];
    }
  }
  return suggestions;
}

/** Fiche telle qu'enregistrée maintenant dans la base locale, `null` si elle n'y est plus. */
export async function lireFicheStockee(table: string, id: string): Promise<Fiche | null> {
  return (await base.tableFiches(table).get(id)) ?? null;
}
