// Fusion d'une table reçue avec les fiches locales : ajouts, remplacements, conflits.
import type { Fiche } from '../modules/types';
import { ficheApresMarque, versionFiche } from '../stockage/ordre-marques';
import type { Tombstone } from '../stockage/types';
import type { ConflitRecu } from './conflits';

export interface ResultatFusion {
  ajoutes: Fiche[];
  remplaces: Fiche[];
  conflits: (ConflitRecu & { table: string })[];
}

/** Texte de comparaison : `modifie_le` et `op_uuid` vidés, clés dans leur ordre stocké. */
const texteCompare = (f: Fiche) => JSON.stringify({ ...f, modifie_le: '', op_uuid: '' });

/**
 * `marques` : marques de cet appareil pour cette table, par id. Une fiche reçue supprimée ici
 * n'est pas rajoutée ; seule une modification faite après la version supprimée revient, et
 * alors comme conflit à arbitrer.
 */
export function fusionnerTable(
  locales: readonly Fiche[],
  entrantes: readonly Fiche[],
  table: string,
  marques: ReadonlyMap<string, Tombstone> = new Map(),
): ResultatFusion {
  const parId = new Map<string, Fiche>();
  for (const f of locales) parId.set(String(f.id), f);
  const r: ResultatFusion = { ajoutes: [], remplaces: [], conflits: [] };
  for (const entrante of entrantes) {
    const id = String(entrante.id);
    const locale = parId.get(id);
    if (!locale) {
      const marque = marques.get(id);
      if (!marque) r.ajoutes.push(entrante);
      else if (ficheApresMarque(entrante, marque)) {
        r.conflits.push({
          table,
          id,
          local: null,
          distant: entrante,
          auteurLocal: marque.deleted_by,
          suppression: { cote: 'local', par: marque.deleted_by, le: marque.deleted_at },
        });
      }
      continue;
    }
    const ve = versionFiche(entrante);
    // une fiche reçue sans version n'est jamais plus récente qu'une fiche locale
    if (ve === null) continue;
    const vl = versionFiche(locale) ?? 0;
    if (ve > vl) r.remplaces.push(entrante);
    else if (ve === vl && texteCompare(locale) !== texteCompare(entrante)) {
      r.conflits.push({ table, id, local: locale, distant: entrante });
    }
  }
  return r;
}
