// Changements qui ne partiront plus d'eux-mêmes : refusés pour leur contenu (400) ou leur taille
// (413), ou laissés par un compte dont la session a pris fin (révocation, expiration, déconnexion).
// Ils restent dans le stockage local jusqu'à leur export pour le Propriétaire ou leur abandon
// confirmé ; la file et les conflits d'un compte repartent à sa prochaine connexion.
import type { StockageCleValeur } from '../../stockage/cle-valeur';
import { lireConflitsGardes, retirerConflitsGardes, type ConflitGarde } from './conflits-gardes';
import { CLE_FILE, ecrireFile, lireListe, type MutationEnFile } from './file-hors-ligne';

export const CLE_NON_ENVOYES = 'nakori-wifi-non-envoyes-v1';
export const CLE_SESSIONS_CLOSES = 'nakori-wifi-sessions-closes-v1';

/** Changement mis de côté, avec la raison donnée par l'appareil maître. */
export type NonEnvoye = MutationEnFile & { refus?: string };

export interface SessionClose {
  identifiant: string;
  nom: string;
}

export interface ChangementsCompte {
  /** Changements encore dans la file. */
  enFile: MutationEnFile[];
  /** Changements refusés par l'appareil maître (contenu, taille). */
  refuses: NonEnvoye[];
  /** Conflits en attente d'un choix. */
  conflits: ConflitGarde[];
}

export const lireNonEnvoyes = (stockage: StockageCleValeur): NonEnvoye[] => lireListe(stockage, CLE_NON_ENVOYES).file;

export function mettreDeCote(stockage: StockageCleValeur, m: MutationEnFile, refus: string): void {
  const liste = lireNonEnvoyes(stockage).filter((x) => x.op_uuid !== m.op_uuid);
  stockage.setItem(CLE_NON_ENVOYES, JSON.stringify([...liste, { ...m, refus }]));
}

/** Changements d'un compte (ceux d'une file ancienne, sans compte, n'y sont pas). */
export function changementsDe(stockage: StockageCleValeur, identifiant: string): ChangementsCompte {
  const de = (m: MutationEnFile) => m.compte === identifiant;
  return {
    enFile: lireListe(stockage, CLE_FILE).file.filter(de),
    refuses: lireNonEnvoyes(stockage).filter(de),
    conflits: lireConflitsGardes(stockage).filter((c) => c.compte === identifiant),
  };
}

/** Retire ces changements (par op_uuid) de la file, des refusés et des conflits gardés. */
export function retirerChangements(stockage: StockageCleValeur, ops: ReadonlySet<string>): void {
  const garder = (m: MutationEnFile) => !ops.has(m.op_uuid);
  ecrireFile(stockage, lireListe(stockage, CLE_FILE).file.filter(garder));
  stockage.setItem(CLE_NON_ENVOYES, JSON.stringify(lireNonEnvoyes(stockage).filter(garder)));
  retirerConflitsGardes(stockage, ops);
}

export function lireSessionsCloses(stockage: StockageCleValeur): SessionClose[] {
  try {
    const v: unknown = JSON.parse(stockage.getItem(CLE_SESSIONS_CLOSES) ?? '[]');
    if (!Array.isArray(v)) return [];
    return v.filter((s): s is SessionClose => typeof s?.identifiant === 'string' && s.identifiant !== '').map((s) => ({
      identifiant: s.identifiant,
      nom: typeof s.nom === 'string' && s.nom !== '' ? s.nom : s.identifiant,
    }));
  } catch {
    return [];
  }
}

export function marquerSessionClose(stockage: StockageCleValeur, s: SessionClose): void {
  const autres = lireSessionsCloses(stockage).filter((x) => x.identifiant !== s.identifiant);
  stockage.setItem(CLE_SESSIONS_CLOSES, JSON.stringify([...autres, s]));
}

export function oublierSessionClose(stockage: StockageCleValeur, identifiant: string): void {
  const liste = lireSessionsCloses(stockage);
  const reste = liste.filter((x) => x.identifiant !== identifiant);
  if (reste.length === liste.length) return;
  if (reste.length === 0) stockage.removeItem(CLE_SESSIONS_CLOSES);
  else stockage.setItem(CLE_SESSIONS_CLOSES, JSON.stringify(reste));
}
