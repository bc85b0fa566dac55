// Ce que la base dit d'une fiche au moment d'un conflit : sa marque de suppression et le
// dernier auteur d'une écriture (journal). À appeler dans une transaction sur `meta` et `journal`.
import { base } from '../../stockage/base';
import { CLE_TOMBSTONES, cleTombstone, listeDepuisValeur } from '../../stockage/liste-tombstones';
import type { MarqueLue } from './decision-changement';

export const AUTEUR_PAR_DEFAUT = 'propriétaire';

/** Actions du journal qui écrivent une fiche, la cible étant « {table}:{id} ». */
const ECRITURES = new Set(['CREATION', 'MODIFICATION', 'CONFLIT_RESOLU_LOCAL', 'CONFLIT_RESOLU_DISTANT']);

/** Marque de suppression de la fiche, version comprise quand la marque la porte. */
export async function lireMarque(table: string, id: string): Promise<MarqueLue | undefined> {
  const cle = cleTombstone({ table, id });
  return listeDepuisValeur((await base.meta.get(CLE_TOMBSTONES))?.valeur).find((t) => cleTombstone(t) === cle);
}

/** Identifiant du dernier qui a écrit la fiche, sinon « propriétaire ». */
export async function dernierAuteur(table: string, id: string): Promise<string> {
  const entrees = await base.journal.where('cible').equals(`${table}:${id}`).toArray();
  let derniere: (typeof entrees)[number] | undefined;
  for (const e of entrees) {
    if (!ECRITURES.has(e.action)) continue;
    if (!derniere || e.horodatage > derniere.horodatage || (e.horodatage === derniere.horodatage && e.id > derniere.id)) {
      derniere = e;
    }
  }
  return derniere?.utilisateur || AUTEUR_PAR_DEFAUT;
}
