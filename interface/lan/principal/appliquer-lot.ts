// Application des changements tirés du serveur local. Chaque changement, la marque « rangé » de
// son op_uuid, son conflit éventuel et la liste de ceux qui restent s'écrivent dans une même
// transaction : un changement n'est jamais perdu (il reste gardé, et le serveur le relivre tant
// qu'il n'est pas acquitté) ni appliqué deux fois (son op_uuid est reconnu).
import { erreurFiche, nombresDeFiche } from '../../modules/controle-valeurs';
import { estTableModule, moduleParTable } from '../../modules/registre';
import type { Fiche, ValeursFiche } from '../../modules/types';
import { uuidV4 } from '../../securite/aleatoire';
import { base } from '../../stockage/base';
import { enregistrerFiche, supprimerFiches } from '../../stockage/fiches';
import { journaliser } from '../../stockage/journal';
import type { MutationEnAttente } from '../types-wifi';
import { ecrireConflitPersiste, type ConflitPrincipal } from './conflits-persistes';
import { deciderSuppression, deciderUpsert, versionDeBase } from './decision-changement';
import { AUTEUR_PAR_DEFAUT, dernierAuteur, lireMarque } from './lectures-fiche';
import { lireOpsAppliquees, marquerOpAppliquee } from './ops-appliquees';

export const CLE_LOT_EN_ATTENTE = 'wifi_lot_en_attente';
/** Action du journal d'un changement de téléphone refusé pour une valeur hors règle. */
export const ACTION_MUTATION_REFUSEE = 'MUTATION_WIFI_REFUSEE';
export const UTILISATEUR_WIFI_DEFAUT = 'collab_wifi';

export async function lireLotEnAttente(): Promise<MutationEnAttente[]> {
  const v = (await base.meta.get(CLE_LOT_EN_ATTENTE))?.valeur;
  return Array.isArray(v) ? (v as MutationEnAttente[]) : [];
}

async function ecrireLotEnAttente(restants: readonly MutationEnAttente[]): Promise<void> {
  if (restants.length === 0) await base.meta.delete(CLE_LOT_EN_ATTENTE);
  else await base.meta.put({ cle: CLE_LOT_EN_ATTENTE, valeur: restants });
}

const opDe = (m: MutationEnAttente) => (typeof m?.op_uuid === 'string' ? m.op_uuid : '');

/**
 * Ajoute durablement les changements tirés à ceux qui restent, chacun une seule fois : un
 * changement non acquitté revient à chaque tirage tant que le serveur le garde.
 */
export function garderLot(tires: readonly MutationEnAttente[]): Promise<void> {
  return base.transaction('rw', base.meta, async () => {
    const lot = await lireLotEnAttente();
    const connus = new Set(lot.map(opDe).filter((op) => op !== ''));
    for (const m of tires) {
      const op = opDe(m);
      if (op !== '' && connus.has(op)) continue;
      connus.add(op);
      lot.push(m);
    }
    await ecrireLotEnAttente(lot);
  });
}

export interface ResultatLot {
  /** Changements écrits dans la base (upserts et suppressions). */
  appliques: number;
  /** Tables dont des fiches ont changé. */
  tables: Set<string>;
  /** Conflits levés par ce lot (déjà gardés dans la base). */
  conflits: ConflitPrincipal[];
  /** op_uuid rangés (écrits, déjà rangés, en conflit ou écartés) : à acquitter au serveur. */
  traites: string[];
  /** Le lot s'est arrêté sur une erreur : le reste attend le prochain cycle. */
  erreur?: unknown;
}

const utilisateurDe = (m: MutationEnAttente) =>
  typeof m.utilisateur === 'string' && m.utilisateur !== '' ? m.utilisateur : UTILISATEUR_WIFI_DEFAUT;

const texte = (v: unknown) => (v === undefined || v === null ? '' : String(v));

type Sort = 'ecrit' | 'rien' | ConflitPrincipal;

/** Écrit un changement d'une table de module, ou renvoie le conflit qu'il lève. */
async function rangerChangement(m: MutationEnAttente, op: string): Promise<Sort> {
  const table = m.table;
  const fiches = base.tableFiches(table);
  const acteur = utilisateurDe(m);
  const baseVersion = versionDeBase(m.base_version);
  const baseOp = typeof m.base_op_uuid === 'string' ? m.base_op_uuid : undefined;

  if (m.type === 'upsert' && m.record && typeof m.record === 'object') {
    const id = texte(m.record.id);
    // valeur hors règle (nombre, longueur) : refusé, le motif au journal, puis acquitté
    m.record = nombresDeFiche(moduleParTable(table)!, m.record as ValeursFiche) as typeof m.record;
    const refus = erreurFiche(moduleParTable(table)!, m.record as ValeursFiche);
    if (refus) {
      await journaliser(acteur, ACTION_MUTATION_REFUSEE, `${table}:${id}`.slice(0, 200), `${refus.message} (op=${op.slice(0, 64)})`);
      return 'rien';
    }
    const stockee = id === '' ? undefined : await fiches.get(id);
    const marque = id === '' || stockee ? undefined : await lireMarque(table, id);
    const distant = m.record as Fiche;
    switch (deciderUpsert(op, baseVersion, stockee, marque, baseOp)) {
      case 'deja':
        return 'rien';
      case 'modifiee':
        return { op_uuid: op, table, id, local: stockee!, distant, auteurLocal: await dernierAuteur(table, id), auteurDistant: acteur };
      case 'supprimee':
        return {
          op_uuid: op,
          table,
          id,
          local: null,
          distant,
          auteurLocal: marque!.deleted_by || AUTEUR_PAR_DEFAUT,
          auteurDistant: acteur,
          suppression: { cote: 'local', par: marque!.deleted_by, le: marque!.deleted_at },
        };
      case 'appliquer':
        await enregistrerFiche(table, m.record as ValeursFiche, acteur);
        return 'ecrit';
    }
  }
  if (m.type === 'delete' && typeof m.id === 'string' && m.id !== '') {
    const stockee = await fiches.get(m.id);
    if (deciderSuppression(baseVersion, stockee, baseOp) === 'modifiee') {
      return {
        op_uuid: op,
        table,
        id: m.id,
        local: stockee!,
        distant: null,
        auteurLocal: await dernierAuteur(table, m.id),
        auteurDistant: acteur,
        suppression: { cote: 'distant', par: acteur, le: '' },
      };
    }
    await supprimerFiches(table, [m.id], acteur);
    return 'ecrit';
  }
  return 'rien';
}

/**
 * Applique le lot gardé, dans l'ordre. Un changement illisible est écarté ; un changement vers
 * une table qui n'est pas celle d'un module est écarté avec une note au journal, de même
 * qu'une fiche dont une valeur enfreint sa règle (motif noté) ; un changement qui contredit
 * une écriture du propriétaire devient un conflit à régler.
 */
export async function appliquerLotGarde(maintenant: () => number = Date.now): Promise<ResultatLot> {
  const r: ResultatLot = { appliques: 0, tables: new Set(), conflits: [], traites: [] };
  // lu une fois : seul ce cycle (jamais doublé) touche au lot ; chaque transaction y range le reste
  const lot = await lireLotEnAttente();
  for (let i = 0; i < lot.length; i++) {
    const m = lot[i]!;
    const op = opDe(m);
    const restants = lot.slice(i + 1);
    const module = estTableModule(m.table);
    const tables = module ? [base.tableFiches(m.table), base.journal, base.meta] : [base.journal, base.meta];
    try {
      const sort = await base.transaction('rw', tables, async (): Promise<Sort> => {
        await ecrireLotEnAttente(restants);
        const ops = await lireOpsAppliquees();
        // déjà rangé (relivré faute d'acquittement) : écarté, même si la fiche a changé depuis
        if (op !== '' && ops.some((e) => e.op === op)) return 'rien';
        let s: Sort = 'rien';
        if (module) s = await rangerChangement(m, op || uuidV4());
        else if (typeof m.table === 'string' && m.table !== '') {
          await journaliser(utilisateurDe(m), 'MUTATION_WIFI_IGNOREE', String(m.table).slice(0, 64), `op=${op.slice(0, 64)}`);
        }
        if (op !== '') await marquerOpAppliquee(ops, op, maintenant());
        if (typeof s === 'object') await ecrireConflitPersiste(s.op_uuid, s);
        return s;
      });
      if (sort === 'ecrit') {
        r.appliques++;
        r.tables.add(m.table);
      } else if (typeof sort === 'object') r.conflits.push(sort);
      if (op !== '') r.traites.push(op);
    } catch (erreur) {
      return { ...r, erreur };
    }
  }
  return r;
}
