// Fiches de la carte du tableau de bord gardées d'une visite à l'autre tant que les fiches des
// modules 1, 3, 4 et 5 ne changent pas : aucune lecture au retour sur le tableau de bord. Deux
// signaux les font oublier : toute écriture par Dexie dans ces tables, signalée à la fin de sa
// transaction (cet onglet et les autres : formulaire, CSV, exemples, suppressions, restauration,
// paquet, lot Wi-Fi, conflit réglé), et l'annonce des tables changées hors des écrans.
import Dexie from 'dexie';
import type { Fiche } from '../modules/types';
import { base } from '../stockage/base';
import { abonnerTablesModifiees } from '../stockage/changements';
import type { TablesProjection } from './donnees-plan';
import { lireTablesProjection, TABLES_PROJECTION } from './lecture-tables';

type Recues = Readonly<Record<string, readonly Fiche[]>> | null;

const LUES: ReadonlySet<string> = new Set(Object.values(TABLES_PROJECTION));

/** Numéro des fiches : change à chaque écriture dans une table lue. */
let revision = 0;
let gardees: { cle: string; tables: TablesProjection } | null = null;

const oublier = () => {
  revision++;
  gardees = null;
};

/** « idb://base/table/index » : une table lue de cette base a changé. */
export function toucheTablesLues(parties: Readonly<Record<string, unknown>>, nomBase: string = base.name): boolean {
  const prefixe = `idb://${nomBase}/`;
  return Object.keys(parties).some((p) => p.startsWith(prefixe) && LUES.has(p.slice(prefixe.length).split('/')[0] ?? ''));
}

Dexie.on('storagemutated', (parties) => {
  if (toucheTablesLues(parties)) oublier();
});
abonnerTablesModifiees((tables) => {
  if ([...tables].some((t) => LUES.has(t))) oublier();
});

const cleDe = (modeFormation: boolean) => `${modeFormation ? 'formation' : 'reel'}:${revision}`;

/** Tables gardées encore valables, tout de suite (premier rendu de la carte) ; null sinon. */
export function tablesCarteGardees(modeFormation: boolean, recues: Recues): TablesProjection | null {
  return !recues && gardees?.cle === cleDe(modeFormation) ? gardees.tables : null;
}

/** Tables du premier plan pour la carte ; celles de l'appareil maître telles que reçues. */
export async function lireTablesCarte(
  modeFormation: boolean,
  recues: Recues,
  lire: (modeFormation: boolean) => Promise<TablesProjection> = (m) => lireTablesProjection(m, null, true),
): Promise<TablesProjection> {
  if (recues) return lireTablesProjection(modeFormation, recues, true);
  const garde = tablesCarteGardees(modeFormation, null);
  if (garde) return garde;
  // numéro pris avant la lecture : une écriture pendant celle-ci la fait refaire la fois suivante
  const cle = cleDe(modeFormation);
  const tables = await lire(modeFormation);
  gardees = { cle, tables };
  return tables;
}
