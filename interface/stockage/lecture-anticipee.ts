// Lecture des comptes et de l'identité par IndexedDB seul, lancée depuis la page avant le paquet
// principal : le premier écran n'attend ni l'évaluation du code ni l'ouverture par Dexie.

export interface LectureAnticipee {
  comptes: unknown[];
  /** Valeurs des lignes `parametres` et `meta` demandées, absentes si non stockées. */
  parametres: Record<string, unknown>;
  meta: Record<string, unknown>;
}

/** `absente` : aucune base sur cet appareil ; null : lecture impossible ou autre version. */
export type ResultatLecture = LectureAnticipee | 'absente' | null;

export interface DemandeLecture {
  nom: string;
  version: number;
  parametres: readonly string[];
  meta: readonly string[];
}

const TABLES = ['comptes', 'parametres', 'meta'] as const;
const CLE_GLOBALE = '__nakoriLectureAnticipee';

/**
 * Ouvre la base sans version : une base absente n'est pas créée (sa mise en place est annulée),
 * une base d'une autre version est laissée à Dexie. La connexion est refermée dès la lecture faite.
 */
export function lireAvantDemarrage(idb: IDBFactory | undefined, d: DemandeLecture): Promise<ResultatLecture> {
  return new Promise((fin) => {
    let requete: IDBOpenDBRequest;
    try {
      if (!idb) throw new Error('IndexedDB absent');
      requete = idb.open(d.nom);
    } catch {
      fin(null);
      return;
    }
    let absente = false;
    requete.onupgradeneeded = () => {
      absente = true;
      requete.transaction?.abort();
    };
    requete.onerror = (e) => {
      e.preventDefault();
      fin(absente ? 'absente' : null);
    };
    requete.onsuccess = () => {
      const db = requete.result;
      // Dexie qui monterait de version ne doit jamais attendre cette connexion
      db.onversionchange = () => db.close();
      const finir = (r: ResultatLecture) => {
        db.close();
        fin(r);
      };
      if (db.version !== d.version || !TABLES.every((t) => db.objectStoreNames.contains(t))) {
        finir(null);
        return;
      }
      try {
        const tx = db.transaction([...TABLES], 'readonly');
        const comptes = tx.objectStore('comptes').getAll();
        const lire = (table: string, cles: readonly string[]) =>
          cles.map((cle) => [cle, tx.objectStore(table).get(cle)] as const);
        const parametres = lire('parametres', d.parametres);
        const meta = lire('meta', d.meta);
        const valeurs = (l: typeof meta) => {
          const r: Record<string, unknown> = {};
          for (const [cle, q] of l) if (q.result !== undefined) r[cle] = (q.result as { valeur?: unknown }).valeur;
          return r;
        };
        tx.oncomplete = () =>
          finir({ comptes: comptes.result as unknown[], parametres: valeurs(parametres), meta: valeurs(meta) });
        tx.onerror = (e) => {
          e.preventDefault();
          finir(null);
        };
        tx.onabort = () => finir(null);
      } catch {
        finir(null);
      }
    };
  });
}

/** Lance la lecture et la dépose pour le démarrage (appelé par la page, une fois). */
export function lancerLectureAnticipee(idb: IDBFactory | undefined, d: DemandeLecture): void {
  (globalThis as Record<string, unknown>)[CLE_GLOBALE] = lireAvantDemarrage(idb, d);
}

/** Lecture déposée par la page, prise une seule fois ; null sans lecture anticipée. */
export function prendreLectureAnticipee(): Promise<ResultatLecture> | null {
  const g = globalThis as Record<string, unknown>;
  const p = g[CLE_GLOBALE];
  delete g[CLE_GLOBALE];
  return p instanceof Promise ? (p as Promise<ResultatLecture>) : null;
}
