// Base locale IndexedDB de l'application (Dexie), schéma version 1.
import Dexie, { type Table } from 'dexie';
import { MODULES, estTableModule } from '../modules/registre';
import type { DefinitionModule, Fiche } from '../modules/types';
import { NOM_BASE, VERSION_SCHEMA } from './nom-base';
import type { EntreeJournal, LigneCleValeur, LigneCompte, LigneFormation } from './types';

/** Index communs à toutes les tables de fiches, avant les quatre premières colonnes. */
const INDEX_FICHES = ['cree_le', 'est_exemple', 'est_formation'];

/** Schéma Dexie : clé primaire puis index non uniques, tables de fiches dans l'ordre des modules. */
export function schemaBase(modules: readonly DefinitionModule[] = MODULES): Record<string, string> {
  const schema: Record<string, string> = {
    comptes: 'id, identifiant, role, actif',
    parametres: 'cle',
    journal: 'id, horodatage, action, cible',
    meta: 'cle',
    formation: 'id, apprenant_id, module_id, etat',
  };
  for (const m of modules) {
    const index: string[] = [];
    for (const cle of [...INDEX_FICHES, ...m.colonnes.slice(0, 4)]) {
      if (cle !== 'id' && !index.includes(cle)) index.push(cle);
    }
    schema[m.table] = ['id', ...index].join(', ');
  }
  return schema;
}

export class BaseVelorane extends Dexie {
  declare comptes: Table<LigneCompte, string>;
  declare parametres: Table<LigneCleValeur, string>;
  declare journal: Table<EntreeJournal, string>;
  declare meta: Table<LigneCleValeur, string>;
  declare formation: Table<LigneFormation, string>;

  constructor(nom: string = NOM_BASE) {
    super(nom);
    this.version(VERSION_SCHEMA).stores(schemaBase());
  }

  /** Table de fiches d'un module ; toute autre table est refusée. */
  tableFiches(table: string): Table<Fiche, string> {
    if (!estTableModule(table)) {
      throw new Error(`Table « ${String(table)} » inconnue : aucun module ne range ses fiches dans cette table.`);
    }
    return this.table<Fiche, string>(table);
  }
}

/** Base unique, ouverte au premier accès et gardée ouverte. */
export const base = new BaseVelorane();
