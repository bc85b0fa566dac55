// Import d'un paquet de synchronisation : marques, ajouts et remplacements en une transaction.
import { estTableModule, MODULES } from '../modules/registre';
import { base } from '../stockage/base';
import { signalerTablesModifiees } from '../stockage/changements';
import { CLE_TOMBSTONES, listeDepuisValeur } from '../stockage/liste-tombstones';
import { appliquerTombstones } from '../stockage/tombstones';
import type { Tombstone } from '../stockage/types';
import type { ConflitRecu } from '../conflits/conflits';
import { fusionnerChangements, fusionnerTable } from '../conflits/fusion';
import { MESSAGE_PAQUET_INVALIDE, messageChangementsEcartes, messageChangementsNonEnvoyes, messageSynchronisation } from './messages-paquets';
import { lirePaquet } from './paquet';
import { PaquetRefuse } from './valeurs-paquet';

export type ResultatImport =
  | { ok: true; message: string; ajoutes: number; remplaces: number; supprimes: number; conflits: ConflitRecu[] }
  | { ok: false; message: string };

/** Marques de l'appareil d'une table, par id. */
function marquesDeTable(marques: readonly Tombstone[], table: string): Map<string, Tombstone> {
  return new Map(marques.filter((t) => t.table === table).map((t) => [t.id, t]));
}

/**
 * Tout ou rien : le fichier est relu et contrôlé, puis marques de suppression (fiches
 * supprimées, liste fusionnée, entrée SYNC_TOMBSTONES), ajouts et remplacements passent dans
 * une seule transaction. Ajouts et remplacements n'écrivent ni journal ni marque.
 * Une marque reçue pour une fiche modifiée ici après elle, une fiche reçue modifiée après sa
 * suppression ici : conflits, rien n'est écrit pour elles. Les changements non envoyés d'un
 * téléphone sont chacun comparés à la version qu'il avait vue (`fusionnerChangements`).
 */
export async function importerPaquet(texte: string, utilisateur: string): Promise<ResultatImport> {
  const changees = new Set<string>();
  let resultat: ResultatImport;
  try {
    const paquet = lirePaquet(texte);
    const changements = paquet.changements;
    const tables = MODULES.map((m) => base.tableFiches(m.table));
    resultat = await base.transaction('rw', [...tables, base.meta, base.journal], async () => {
      const conflits: ConflitRecu[] = [];
      // l'opération du stockage rejoint cette transaction (toutes ses tables y sont)
      const supprimes = await appliquerTombstones(paquet.tombstones, utilisateur, (t, fiche) => {
        conflits.push({
          table: t.table,
          id: t.id,
          local: fiche,
          distant: null,
          auteurDistant: changements?.auteur || t.deleted_by,
          suppression: { cote: 'distant', par: changements?.auteur || t.deleted_by, le: t.deleted_at },
        });
      });
      if (supprimes > 0) for (const t of paquet.tombstones) if (estTableModule(t.table)) changees.add(t.table);
      // marques de l'appareil, celles du paquet comprises
      const marques = listeDepuisValeur((await base.meta.get(CLE_TOMBSTONES))?.valeur);
      let ajoutes = 0;
      let remplaces = 0;
      for (const [i, m] of MODULES.entries()) {
        const entrantes = paquet.tables.get(m.table);
        if (!entrantes) continue;
        const table = tables[i]!;
        const locales = await table.toArray();
        const marquesIci = marquesDeTable(marques, m.table);
        const f = changements
          ? fusionnerChangements(locales, entrantes, m.table, { auteur: changements.auteur, bases: changements.bases.get(m.table) ?? new Map() }, marquesIci)
          : fusionnerTable(locales, entrantes, m.table, marquesIci);
        await table.bulkPut([...f.ajoutes, ...f.remplaces]);
        ajoutes += f.ajoutes.length;
        remplaces += f.remplaces.length;
        if (f.ajoutes.length + f.remplaces.length > 0) changees.add(m.table);
        conflits.push(...f.conflits);
      }
      return {
        ok: true as const,
        message:
          messageSynchronisation(ajoutes, remplaces, supprimes, conflits.length) +
          (changements ? ` ${messageChangementsNonEnvoyes(changements.nombre, changements.auteur)}` : '') +
          (changements?.ecartes.length ? ` ${messageChangementsEcartes(changements.ecartes)}` : ''),
        ajoutes,
        remplaces,
        supprimes,
        conflits,
      };
    });
  } catch (erreur) {
    return { ok: false, message: erreur instanceof PaquetRefuse ? erreur.message : MESSAGE_PAQUET_INVALIDE };
  }
  // après la validation : listes, fiches ouvertes et tableau de bord se relisent
  signalerTablesModifiees(changees);
  return resultat;
}
