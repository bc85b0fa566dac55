// Outils des essais du client secondaire : serveur simulé (réponses HTTP programmées) et client
// ouvert sur un stockage en mémoire.
import { StockageMemoire } from '../../stockage/cle-valeur-memoire';
import type { Compte } from '../../securite/compte';
import { ClientSecondaire, type ConflitWifi } from './client-secondaire';
import { definirRecuperer } from './client-wifi';
import { CLE_FILE, lireFile, type MutationEnFile } from './file-hors-ligne';

export const T = 'plans_retraite';
export const compte = (identifiant: string) => ({ id: `id-${identifiant}`, identifiant, role: 'operateur', actif: true }) as unknown as Compte;
export const op = (n: number, qui = 'awa'): MutationEnFile => ({
  op_uuid: `op-${n}`,
  type: 'upsert',
  table: T,
  record: { id: `F${n}`, op_uuid: `op-${n}`, code_plan: `P${n}` },
  cree_le: '2026-12-14T09:00:00.000Z',
  compte: qui,
});

export type Reponse =
  | { statut: number; corps?: unknown; texte?: string }
  | 'reseau'
  | (() => Promise<{ statut: number; corps?: unknown }>);

/** Serveur simulé : une réponse par appel à /mutate, dans l'ordre ; /snapshot répond toujours. */
export function serveur(reponsesMutate: Reponse[], snapshot: () => Response = () => new Response(JSON.stringify({ ok: true, tables: {} }), { status: 200 })) {
  const envoyes: string[] = [];
  const forces: boolean[] = [];
  definirRecuperer(async (url, init) => {
    if (url.startsWith('/api/wifi/snapshot')) return snapshot();
    const corps = JSON.parse(String(init?.body ?? '{}'));
    envoyes.push(corps.op_uuid);
    forces.push(corps.force === true);
    const r = reponsesMutate.shift() ?? { statut: 200, corps: { ok: true } };
    if (r === 'reseau') throw new TypeError('Failed to fetch');
    const x: { statut: number; corps?: unknown; texte?: string } = typeof r === 'function' ? await r() : r;
    const texte = x.texte ?? JSON.stringify(x.corps ?? { ok: x.statut === 200 });
    return new Response(texte, { status: x.statut });
  });
  // à part : `envoyes` reste un simple tableau pour les comparaisons
  Object.defineProperty(envoyes, 'forces', { value: forces, enumerable: false });
  return envoyes as string[] & { forces: boolean[] };
}

export function client(file: MutationEnFile[] | string, qui = 'awa', stockage = new StockageMemoire()) {
  stockage.setItem(CLE_FILE, typeof file === 'string' ? file : JSON.stringify(file));
  const conflits: ConflitWifi[] = [];
  const c = new ClientSecondaire({ stockageLocal: stockage, stockageSession: null, signalerConflits: (x) => conflits.push(...x) });
  c.ouvrir('jeton', compte(qui), {}, {});
  return { c, stockage, conflits, file: () => lireFile(stockage).file.map((m) => m.op_uuid) };
}
