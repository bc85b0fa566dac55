// Changements non envoyés mis au format du paquet de synchronisation, pour que le Propriétaire
// les importe depuis l'écran Équipe : fiches par table, suppressions en marques.
import { MODULES } from '../../modules/registre';
import type { Fiche } from '../../modules/types';
import type { PaquetSync } from '../../sauvegarde/paquet';
import type { Tombstone } from '../../stockage/types';
import type { MutationEnFile } from './file-hors-ligne';

/** Changements rejoués dans l'ordre : le dernier état de chaque fiche l'emporte. */
export function paquetNonEnvoyes(changements: readonly MutationEnFile[], appareil: string, maintenant: Date): PaquetSync {
  const tables: Record<string, Fiche[]> = {};
  for (const m of MODULES) tables[m.table] = [];
  let tombstones: Tombstone[] = [];
  const sansMarque = (table: string, id: string) => tombstones.filter((t) => !(t.table === table && t.id === id));
  for (const m of changements) {
    const t = (tables[m.table] ??= []);
    if (m.type === 'upsert' && m.record && typeof m.record.id === 'string') {
      const fiche = m.record as Fiche;
      const i = t.findIndex((f) => f.id === fiche.id);
      if (i >= 0) t[i] = fiche;
      else t.push(fiche);
      tombstones = sansMarque(m.table, fiche.id);
    } else if (m.type === 'delete' && typeof m.id === 'string') {
      const id = m.id;
      tables[m.table] = t.filter((f) => f.id !== id);
      tombstones = [...sansMarque(m.table, id), { table: m.table, id, deleted_at: m.cree_le || maintenant.toISOString(), deleted_by: m.compte ?? '' }];
    }
  }
  return { version_format: 1, appareil_emetteur: appareil, genere_le: maintenant.toISOString(), tables, tombstones };
}
