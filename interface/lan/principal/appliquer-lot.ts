// Application des changements tirés du serveur local : chaque changement et la liste de ceux
// qui restent s'écrivent dans une même transaction ; un changement non appliqué n'est jamais
// perdu (il reste dans la liste gardée pour le cycle suivant) ni appliqué deux fois.
import { estTableModule } from '../../modules/registre';
import type { ValeursFiche } from '../../modules/types';
import { base } from '../../stockage/base';
import { enregistrerFiche, supprimerFiches } from '../../stockage/fiches';
import { journaliser } from '../../stockage/journal';
import type { MutationEnAttente } from '../types-wifi';

export const CLE_LOT_EN_ATTENTE = 'wifi_lot_en_attente';
export const UTILISATEUR_WIFI_DEFAUT = 'collab_wifi';

export async function lireLotEnAttente(): Promise<MutationEnAttente[]> {
  const v = (await base.meta.get(CLE_LOT_EN_ATTENTE))?.valeur;
  return Array.isArray(v) ? (v as MutationEnAttente[]) : [];
}

async function ecrireLotEnAttente(restants: readonly MutationEnAttente[]): Promise<void> {
  if (restants.length === 0) await base.meta.delete(CLE_LOT_EN_ATTENTE);
  else await base.meta.put({ cle: CLE_LOT_EN_ATTENTE, valeur: restants });
}

/** Garde durablement un lot avant de commencer à l'appliquer. */
export function garderLot(lot: readonly MutationEnAttente[]): Promise<void> {
  return base.transaction('rw', base.meta, () => ecrireLotEnAttente(lot));
}

export interface ResultatLot {
  /** Changements écrits dans la base (upserts et suppressions). */
  appliques: number;
  /** Le lot s'est arrêté sur une erreur : le reste attend le prochain cycle. */
  erreur?: unknown;
}

const utilisateurDe = (m: MutationEnAttente) =>
  typeof m.utilisateur === 'string' && m.utilisateur !== '' ? m.utilisateur : UTILISATEUR_WIFI_DEFAUT;

/**
 * Applique le lot gardé, dans l'ordre. Un changement illisible est écarté ; un changement vers
 * une table qui n'est pas celle d'un module est écarté avec une note au journal.
 */
export async function appliquerLotGarde(): Promise<ResultatLot> {
  let appliques = 0;
  // lu une fois : seul ce cycle (jamais doublé) touche au lot ; chaque transaction y range le reste
  const lot = await lireLotEnAttente();
  for (let i = 0; i < lot.length; i++) {
    const m = lot[i]!;
    const restants = lot.slice(i + 1);
    const tables = estTableModule(m.table) ? [base.tableFiches(m.table), base.journal, base.meta] : [base.journal, base.meta];
    try {
      const ecrit = await base.transaction('rw', tables, async () => {
        let fait = false;
        if (!estTableModule(m.table)) {
          if (typeof m.table === 'string' && m.table !== '') {
            await journaliser(utilisateurDe(m), 'MUTATION_WIFI_IGNOREE', String(m.table).slice(0, 64), `op=${String(m.op_uuid).slice(0, 64)}`);
          }
        } else if (m.type === 'upsert' && m.record && typeof m.record === 'object') {
          await enregistrerFiche(m.table, m.record as ValeursFiche, utilisateurDe(m));
          fait = true;
        } else if (m.type === 'delete' && typeof m.id === 'string' && m.id !== '') {
          await supprimerFiches(m.table, [m.id], utilisateurDe(m));
          fait = true;
        }
        await ecrireLotEnAttente(restants);
        return fait;
      });
      if (ecrit) appliques++;
    } catch (erreur) {
      return { appliques, erreur };
    }
  }
  return { appliques };
}
