// Conflits d'un appareil secondaire gardés dans le stockage local, par compte, jusqu'à ce qu'une
// personne choisisse : « Reporter », un rechargement ou la fin de la session ne les effacent pas.
import type { StockageCleValeur } from '../../stockage/cle-valeur';
import type { ConflitWifi } from './conflits-wifi';
import type { MutationEnFile } from './file-hors-ligne';

export const CLE_CONFLITS = 'nakori-wifi-conflits-v1';

/** Conflit gardé : le compte qui l'a rencontré et la version de base du changement refusé. */
export interface ConflitGarde {
  compte: string;
  op_uuid: string;
  base_version?: number;
  conflit: ConflitWifi;
}

const estObjet = (v: unknown): v is Record<string, unknown> => typeof v === 'object' && v !== null && !Array.isArray(v);

function estConflitGarde(v: unknown): v is ConflitGarde {
  if (!estObjet(v) || typeof v.compte !== 'string' || typeof v.op_uuid !== 'string' || v.op_uuid === '') return false;
  const c = v.conflit;
  return estObjet(c) && typeof c.id === 'string' && typeof c.table === 'string' && (c.local === null || estObjet(c.local));
}

/** Liste gardée ; illisible, elle est mise de côté sous « {clé}-illisible », jamais effacée. */
export function lireConflitsGardes(stockage: StockageCleValeur): ConflitGarde[] {
  const brut = stockage.getItem(CLE_CONFLITS);
  if (brut === null) return [];
  try {
    const v: unknown = JSON.parse(brut);
    if (Array.isArray(v)) return v.filter(estConflitGarde);
  } catch {
    // illisible : mise de côté ci-dessous
  }
  stockage.setItem(`${CLE_CONFLITS}-illisible`, brut);
  stockage.removeItem(CLE_CONFLITS);
  return [];
}

/** Conflit levé par ce changement, prêt à garder sous son op_uuid. */
export function conflitAGarder(m: Pick<MutationEnFile, 'op_uuid' | 'base_version'>, compte: string, c: ConflitWifi): ConflitGarde {
  return { compte, op_uuid: m.op_uuid, ...(m.base_version !== undefined ? { base_version: m.base_version } : {}), conflit: { ...c, op_uuid: m.op_uuid } };
}

/** Ajoute (ou remplace, par op_uuid) ; lève l'erreur du stockage quand il est plein. */
export function garderConflits(stockage: StockageCleValeur, nouveaux: readonly ConflitGarde[]): void {
  if (nouveaux.length === 0) return;
  const ops = new Set(nouveaux.map((c) => c.op_uuid));
  const liste = lireConflitsGardes(stockage).filter((c) => !ops.has(c.op_uuid));
  stockage.setItem(CLE_CONFLITS, JSON.stringify([...liste, ...nouveaux]));
}

export function retirerConflitsGardes(stockage: StockageCleValeur, ops: ReadonlySet<string>): void {
  const liste = lireConflitsGardes(stockage);
  const reste = liste.filter((c) => !ops.has(c.op_uuid));
  if (reste.length === liste.length) return;
  if (reste.length === 0) stockage.removeItem(CLE_CONFLITS);
  else stockage.setItem(CLE_CONFLITS, JSON.stringify(reste));
}

/**
 * Version locale d'un conflit en changement à exporter : sa version de base d'origine, pour que
 * l'import chez le Propriétaire le reconnaisse comme conflit au lieu de l'écrire par-dessus.
 */
export function changementDuConflit(g: ConflitGarde, creeLe: string): MutationEnFile | null {
  const record = g.conflit.local;
  if (!record) return null;
  return {
    op_uuid: g.op_uuid,
    type: 'upsert',
    table: g.conflit.table,
    record,
    ...(g.base_version !== undefined ? { base_version: g.base_version } : {}),
    cree_le: creeLe,
    compte: g.compte,
  };
}
