// Marques de suppression : lecture, fusion, application d'une liste reçue.
import { estTableModule } from '../modules/registre';
import { base } from './base';
import { journaliser } from './journal';
import type { Fiche } from '../modules/types';
import { CLE_TOMBSTONES, listeDepuisValeur, normaliserTombstone, placerTombstones } from './liste-tombstones';
import { ficheApresMarque } from './ordre-marques';
import type { Tombstone } from './types';

/** Liste stockée (vide si la ligne manque ou ne contient pas une liste). */
export async function lireTombstones(): Promise<Tombstone[]> {
  return listeDepuisValeur((await base.meta.get(CLE_TOMBSTONES))?.valeur);
}

/** Fusionne une liste reçue dans la liste stockée et renvoie la liste telle que stockée. */
export function fusionnerTombstones(entrantes: readonly Tombstone[]): Promise<Tombstone[]> {
  return base.transaction('rw', base.meta, async () => {
    const stockee = listeDepuisValeur((await base.meta.get(CLE_TOMBSTONES))?.valeur);
    const fusion = placerTombstones(stockee, Array.isArray(entrantes) ? entrantes : []);
    await base.meta.put({ cle: CLE_TOMBSTONES, valeur: fusion });
    return fusion;
  });
}

/**
 * Supprime les fiches visées (une transaction par fiche), fusionne toute la liste reçue,
 * tables inconnues comprises, et journalise seulement si une fiche a été supprimée.
 * Une fiche modifiée après la version supprimée reste : elle est passée à `gardee`.
 */
export async function appliquerTombstones(
  entrantes: readonly Tombstone[],
  utilisateur: string,
  gardee?: (marque: Tombstone, fiche: Fiche) => void,
): Promise<number> {
  if (!Array.isArray(entrantes) || entrantes.length === 0) return 0;
  let supprimees = 0;
  for (const brut of entrantes) {
    const t = normaliserTombstone(brut);
    if (!t || !estTableModule(t.table) || t.id === '') continue;
    const table = base.tableFiches(t.table);
    const supprimee = await base.transaction('rw', table, async () => {
      const fiche = await table.get(t.id);
      if (fiche === undefined) return false;
      if (ficheApresMarque(fiche, t)) {
        gardee?.(t, fiche);
        return false;
      }
      await table.delete(t.id);
      return true;
    });
    if (supprimee) supprimees++;
  }
  await fusionnerTombstones(entrantes);
  if (supprimees > 0) await journaliser(utilisateur, 'SYNC_TOMBSTONES', 'sync_locale', `nb=${supprimees}`);
  return supprimees;
}
