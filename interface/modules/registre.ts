// Liste ordonnée des cinq modules et recherches par identifiant ou par table.
import { module1 } from './module1';
import { module2 } from './module2';
import { module3 } from './module3';
import { module4 } from './module4';
import { module5 } from './module5';
import type { DefinitionModule } from './types';

/** Ordre des menus, de la génération d'exemples, des sauvegardes et du schéma. */
export const MODULES: readonly DefinitionModule[] = [module1, module2, module3, module4, module5];

/** Module d'identifiant donné ; un identifiant inconnu renvoie le premier module. */
export function moduleParId(id: string | null | undefined): DefinitionModule {
  return MODULES.find((m) => m.id === id) ?? module1;
}

/** Module dont les fiches vivent dans cette table, ou `undefined`. */
export function moduleParTable(table: string | null | undefined): DefinitionModule | undefined {
  return MODULES.find((m) => m.table === table);
}

/** Noms des cinq tables de fiches, dans l'ordre des modules. */
export const TABLES_MODULES: readonly string[] = MODULES.map((m) => m.table);

export function estTableModule(table: unknown): table is string {
  return typeof table === 'string' && TABLES_MODULES.includes(table);
}
