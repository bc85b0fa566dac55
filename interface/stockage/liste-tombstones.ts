// Liste ordonnée des marques de suppression : lecture tolérante, placement, plafond.
import type { Tombstone } from './types';

export const CLE_TOMBSTONES = 'tombstones_sync';
export const MAX_TOMBSTONES = 2000;

export function cleTombstone(t: Pick<Tombstone, 'table' | 'id'>): string {
  return `${t.table}|${t.id}`;
}

const estTexteOuNombre = (v: unknown) => typeof v === 'string' || typeof v === 'number';

/** Marque normalisée, ou `null` pour une entrée sans table ni id exploitable. */
export function normaliserTombstone(brut: unknown): Tombstone | null {
  if (typeof brut !== 'object' || brut === null) return null;
  const t = brut as Record<string, unknown>;
  if (!estTexteOuNombre(t.table) || !estTexteOuNombre(t.id)) return null;
  const marque: Tombstone = {
    table: String(t.table),
    id: String(t.id),
    deleted_at: t.deleted_at == null ? '' : String(t.deleted_at),
    deleted_by: t.deleted_by == null ? '' : String(t.deleted_by),
  };
  // version supprimée, gardée seulement quand c'est un nombre
  const version = typeof t.version === 'number' ? t.version : Number.NaN;
  if (Number.isFinite(version)) marque.version = version;
  return marque;
}

/** Une marque reçue ne remplace pas une marque de la même fiche portant une version plus haute. */
function remplace(stockee: Tombstone, recue: Tombstone): boolean {
  if (stockee.version === undefined) return true;
  return recue.version !== undefined && recue.version >= stockee.version;
}

/** Valeur stockée lue comme liste : tout ce qui n'est pas une liste vaut liste vide. */
export function listeDepuisValeur(valeur: unknown): Tombstone[] {
  if (!Array.isArray(valeur)) return [];
  const liste: Tombstone[] = [];
  for (const brut of valeur) {
    const t = normaliserTombstone(brut);
    if (t) liste.push(t);
  }
  return liste;
}

/**
 * Place chaque nouvelle marque sous sa clé "{table}|{id}" : une clé présente garde sa position
 * et prend les nouvelles valeurs (sauf si elle portait une version plus haute), une clé nouvelle
 * va en fin. Seules les 2000 dernières restent.
 */
export function placerTombstones(liste: readonly Tombstone[], nouvelles: readonly unknown[]): Tombstone[] {
  const resultat = [...liste];
  const positions = new Map<string, number>();
  resultat.forEach((t, i) => positions.set(cleTombstone(t), i));
  for (const brut of nouvelles) {
    const t = normaliserTombstone(brut);
    if (!t) continue;
    const cle = cleTombstone(t);
    const i = positions.get(cle);
    if (i !== undefined) {
      if (remplace(resultat[i]!, t)) resultat[i] = t;
    }
    else {
      positions.set(cle, resultat.length);
      resultat.push(t);
    }
  }
  return resultat.length > MAX_TOMBSTONES ? resultat.slice(-MAX_TOMBSTONES) : resultat;
}
