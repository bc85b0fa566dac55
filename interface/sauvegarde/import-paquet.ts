// Import d'un paquet de synchronisation : marques, ajouts et remplacements en une transaction.
import { MODULES } from '../modules/registre';
import { base } from '../stockage/base';
import { appliquerTombstones } from '../stockage/tombstones';
import type { Tombstone } from '../stockage/types';
import type { ConflitRecu } from './conflits';
import { fusionnerTable } from './fusion';
import { MESSAGE_PAQUET_INVALIDE, messageSynchronisation } from './messages';
import { lirePaquet } from './paquet';

export type ResultatImport =
  | { ok: true; message: string; ajoutes: number; remplaces: number; supprimes: number; conflits: ConflitRecu[] }
  | { ok: false; message: string };

/**
 * Tout ou rien : le fichier est relu et contrôlé, puis marques de suppression (fiches
 * supprimées, liste fusionnée, entrée SYNC_TOMBSTONES), ajouts et remplacements passent dans
 * une seule transaction. Ajouts et remplacements n'écrivent ni journal ni marque.
 */
export async function importerPaquet(texte: string, utilisateur: string): Promise<ResultatImport> {
  try {
    const paquet = lirePaquet(texte);
    const tables = MODULES.map((m) => base.tableFiches(m.table));
    return await base.transaction('rw', [...tables, base.meta, base.journal], async () => {
      // l'opération du stockage rejoint cette transaction (toutes ses tables y sont)
      const supprimes = await appliquerTombstones(paquet.tombstones as Tombstone[], utilisateur);
      let ajoutes = 0;
      let remplaces = 0;
      const conflits: ConflitRecu[] = [];
      for (const [i, m] of MODULES.entries()) {
        const entrantes = paquet.tables.get(m.table);
        if (!entrantes) continue;
        const table = tables[i]!;
        const f = fusionnerTable(await table.toArray(), entrantes, m.table);
        await table.bulkPut([...f.ajoutes, ...f.remplaces]);
        ajoutes += f.ajoutes.length;
        remplaces += f.remplaces.length;
        conflits.push(...f.conflits);
      }
      return {
        ok: true as const,
        message: messageSynchronisation(ajoutes, remplaces, supprimes, conflits.length),
        ajoutes,
        remplaces,
        supprimes,
        conflits,
      };
    });
  } catch {
    return { ok: false, message: MESSAGE_PAQUET_INVALIDE };
  }
}
