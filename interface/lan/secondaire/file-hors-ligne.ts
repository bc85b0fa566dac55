// File des changements faits hors ligne sur un appareil secondaire (stockage local du
// navigateur) : chaque changement garde le compte qui l'a fait ; une file illisible est mise de
// côté, jamais effacée en silence.
import type { StockageCleValeur } from '../../stockage/cle-valeur';

export const CLE_FILE = 'nakori-wifi-offline-queue';
export const CLE_FILE_ILLISIBLE = 'nakori-wifi-offline-queue-illisible';

/** Changement tel qu'envoyé à « /api/wifi/mutate ». */
export interface Mutation {
  op_uuid: string;
  type: 'upsert' | 'delete';
  table: string;
  record?: Record<string, unknown>;
  id?: string;
  base_version?: number;
  cree_le: string;
}

/** Élément de la file : le changement, le compte qui l'a fait, et l'écriture forcée d'un conflit réglé. */
export type MutationEnFile = Mutation & { compte?: string; force?: boolean };

export interface LectureFile {
  file: MutationEnFile[];
  /** Vrai quand une file illisible vient d'être mise de côté (ou l'était déjà). */
  illisibleMiseDeCote: boolean;
}

const estMutation = (v: unknown): v is MutationEnFile =>
  typeof v === 'object' && v !== null && typeof (v as Mutation).op_uuid === 'string' && typeof (v as Mutation).table === 'string';

/** Liste de changements rangée sous `cle` ; illisible, elle est mise de côté sous « {cle}-illisible ». */
export function lireListe(stockage: StockageCleValeur, cle: string): LectureFile {
  const brut = stockage.getItem(cle);
  const deCote = `${cle}-illisible`;
  const dejaDeCote = stockage.getItem(deCote) !== null;
  if (brut === null) return { file: [], illisibleMiseDeCote: dejaDeCote };
  try {
    const v: unknown = JSON.parse(brut);
    if (Array.isArray(v)) return { file: v.filter(estMutation), illisibleMiseDeCote: dejaDeCote };
  } catch {
    // illisible : mise de côté ci-dessous
  }
  stockage.setItem(deCote, brut);
  stockage.removeItem(cle);
  return { file: [], illisibleMiseDeCote: true };
}

export const lireFile = (stockage: StockageCleValeur): LectureFile => lireListe(stockage, CLE_FILE);

export function ecrireFile(stockage: StockageCleValeur, file: readonly MutationEnFile[]): void {
  stockage.setItem(CLE_FILE, JSON.stringify(file));
}

/** Ajoute (ou remplace, par op_uuid) un changement en fin de file. */
export function ajouterALaFile(file: readonly MutationEnFile[], m: MutationEnFile): MutationEnFile[] {
  return [...file.filter((x) => x.op_uuid !== m.op_uuid), m];
}

/** Un changement sans compte (ancienne file) peut partir avec le compte connecté. */
export const appartientA = (m: MutationEnFile, identifiant: string) => m.compte === undefined || m.compte === identifiant;

/**
 * File à ranger après un rejeu : ce qui reste de la file lue au départ, puis ce qui a été
 * ajouté pendant le rejeu (relu dans le stockage), dans l'ordre, sans doublon.
 */
export function fusionnerApresRejeu(
  lueAuDepart: readonly MutationEnFile[],
  restante: readonly MutationEnFile[],
  actuelle: readonly MutationEnFile[],
): MutationEnFile[] {
  const connues = new Set(lueAuDepart.map((m) => m.op_uuid));
  const gardees = new Set(restante.map((m) => m.op_uuid));
  const ajoutees = actuelle.filter((m) => !connues.has(m.op_uuid) && !gardees.has(m.op_uuid));
  return [...restante, ...ajoutees];
}
