// Changements non envoyés mis au format du paquet de synchronisation, pour que le Propriétaire
// les importe depuis l'écran Équipe : fiches par table, suppressions en marques, marqués comme
// changements à examiner avec la version que le téléphone avait vue avant chacun.
import { MODULES } from '../../modules/registre';
import type { Fiche } from '../../modules/types';
import type { PaquetSync } from '../../paquets/paquet';
import type { Tombstone } from '../../stockage/types';
import type { MutationEnFile } from './file-hors-ligne';

/**
 * Changements rejoués dans l'ordre : le dernier état de chaque fiche l'emporte ; sa version de
 * base est celle du premier changement de la fiche (les suivants partent de la copie du téléphone).
 */
export function paquetNonEnvoyes(changements: readonly MutationEnFile[], appareil: string, maintenant: Date, collaborateur = ''): PaquetSync {
  const tables: Record<string, Fiche[]> = {};
  for (const m of MODULES) tables[m.table] = [];
  let tombstones: Tombstone[] = [];
  const bases: Record<string, Record<string, number>> = {};
  const vues = new Set<string>();
  const sansMarque = (table: string, id: string) => tombstones.filter((t) => !(t.table === table && t.id === id));
  const noterBase = (m: MutationEnFile, id: string) => {
    const cle = `${m.table}\u0000${id}`;
    if (vues.has(cle)) return;
    vues.add(cle);
    if (typeof m.base_version === 'number' && Number.isSafeInteger(m.base_version) && m.base_version >= 0) {
      (bases[m.table] ??= {})[id] = m.base_version;
    }
  };
  for (const m of changements) {
    const t = (tables[m.table] ??= []);
    if (m.type === 'upsert' && m.record && typeof m.record.id === 'string') {
      const fiche = m.record as Fiche;
      noterBase(m, fiche.id);
      const i = t.findIndex((f) => f.id === fiche.id);
      if (i >= 0) t[i] = fiche;
      else t.push(fiche);
      tombstones = sansMarque(m.table, fiche.id);
    } else if (m.type === 'delete' && typeof m.id === 'string') {
      const id = m.id;
      noterBase(m, id);
      tables[m.table] = t.filter((f) => f.id !== id);
      const base = bases[m.table]?.[id];
      const marque: Tombstone = { table: m.table, id, deleted_at: m.cree_le || maintenant.toISOString(), deleted_by: m.compte ?? '' };
      // la marque couvre la version vue : une modification faite depuis chez le Propriétaire reste en conflit
      if (base !== undefined) marque.version = base;
      tombstones = [...sansMarque(m.table, id), marque];
    }
  }
  return {
    version_format: 1,
    appareil_emetteur: appareil,
    genere_le: maintenant.toISOString(),
    tables,
    tombstones,
    changements_non_envoyes: true,
    ...(collaborateur ? { collaborateur } : {}),
    base_versions: bases,
  };
}
