// File hors ligne et rejeu contre un serveur simulé (réponses HTTP programmées).
import { afterEach, describe, expect, it, vi } from 'vitest';
import { StockageMemoire } from '../../documents/stockage-memoire';
import type { Compte } from '../../securite/compte';
import { ClientSecondaire, type ConflitWifi } from './client-secondaire';
import { definirRecuperer } from './client-wifi';
import { CLE_FILE, CLE_FILE_ILLISIBLE, lireFile, type MutationEnFile } from './file-hors-ligne';

const T = 'plans_retraite';
const compte = (identifiant: string) => ({ id: `id-${identifiant}`, identifiant, role: 'operateur', actif: true }) as unknown as Compte;
const op = (n: number, qui = 'awa'): MutationEnFile => ({
  op_uuid: `op-${n}`,
  type: 'upsert',
  table: T,
  record: { id: `F${n}`, op_uuid: `op-${n}`, code_plan: `P${n}` },
  cree_le: '2026-12-14T09:00:00.000Z',
  compte: qui,
});

type Reponse = { statut: number; corps?: unknown } | 'reseau' | (() => Promise<{ statut: number; corps?: unknown }>);

/** Serveur simulé : une réponse par appel à /mutate, dans l'ordre ; /snapshot répond toujours. */
function serveur(reponsesMutate: Reponse[]) {
  const envoyes: string[] = [];
  definirRecuperer(async (url, init) => {
    if (url.startsWith('/api/wifi/snapshot')) return new Response(JSON.stringify({ ok: true, tables: {} }), { status: 200 });
    const corps = JSON.parse(String(init?.body ?? '{}'));
    envoyes.push(corps.op_uuid);
    const r = reponsesMutate.shift() ?? { statut: 200, corps: { ok: true } };
    if (r === 'reseau') throw new TypeError('Failed to fetch');
    const { statut, corps: c } = typeof r === 'function' ? await r() : r;
    return new Response(JSON.stringify(c ?? { ok: statut === 200 }), { status: statut });
  });
  return envoyes;
}

function client(file: MutationEnFile[] | string, qui = 'awa') {
  const stockage = new StockageMemoire();
  stockage.setItem(CLE_FILE, typeof file === 'string' ? file : JSON.stringify(file));
  const conflits: ConflitWifi[] = [];
  const c = new ClientSecondaire({ stockageLocal: stockage, stockageSession: null, signalerConflits: (x) => conflits.push(...x) });
  c.ouvrir('jeton', compte(qui), {}, {});
  return { c, stockage, conflits, file: () => lireFile(stockage).file.map((m) => m.op_uuid) };
}

afterEach(() => vi.useRealTimers());

describe('rejeu de la file hors ligne', () => {
  it('une coupure au deuxième envoi garde le deuxième et le troisième, dans l’ordre', async () => {
    const envoyes = serveur([{ statut: 200 }, 'reseau']);
    const { c, file } = client([op(1), op(2), op(3)]);
    await c.rejouer();
    expect(envoyes).toEqual(['op-1', 'op-2']);
    expect(file()).toEqual(['op-2', 'op-3']);
    expect(c.etat()).toMatchObject({ enLigne: false, enAttente: 2 });
  });

  it('403 quitte la file sans bruit ; 409 devient un conflit ; le reste part', async () => {
    serveur([{ statut: 403, corps: { ok: false, erreur: 'Rôle Lecteur' } }, { statut: 409, corps: { ok: false, current: { id: 'F2', version_enregistrement: 4 } } }, { statut: 200 }]);
    const { c, file, conflits } = client([op(1), op(2), op(3)]);
    await c.rejouer();
    expect(file()).toEqual([]);
    expect(conflits).toEqual([{ id: 'F2', table: T, local: op(2).record, distant: { id: 'F2', version_enregistrement: 4 }, source: 'wifi' }]);
    expect(c.etat().message).toBe('');
  });

  it('un changement mis en file pendant le rejeu n’est pas écrasé par la file restante', async () => {
    let liberer: () => void = () => undefined;
    const bloque = () => new Promise<{ statut: number }>((ok) => (liberer = () => ok({ statut: 200 })));
    serveur([bloque, 'reseau']);
    const { c, file } = client([op(1)]);
    const rejeu = c.rejouer();
    await new Promise((ok) => setTimeout(ok, 0));
    // pendant l'envoi de op-1, l'espace de travail enregistre hors ligne
    const r = await c.envoyerMutation({ type: 'upsert', table: T, record: { id: 'N', op_uuid: 'op-neuf' } as never });
    expect(r.horsLigne).toBe(true);
    liberer();
    await rejeu;
    expect(file()).toEqual(['op-neuf']);
  });

  it('seuls les changements du compte connecté partent ; ceux d’un autre compte attendent', async () => {
    const envoyes = serveur([]);
    const { c, file } = client([op(1, 'kofi'), op(2, 'awa'), op(3, 'kofi')], 'awa');
    expect(c.etat()).toMatchObject({ enAttente: 1, enAttenteAutres: 2 });
    await c.rejouer();
    expect(envoyes).toEqual(['op-2']);
    expect(file()).toEqual(['op-1', 'op-3']);
    expect(c.etat()).toMatchObject({ enAttente: 0, enAttenteAutres: 2 });
  });

  it('révocation pendant le rejeu : file intacte, retour à « Rejoindre » avec le message du serveur', async () => {
    serveur([{ statut: 401, corps: { ok: false, erreur: 'Session révoquée par le Propriétaire.' } }]);
    const { c, file } = client([op(1), op(2)]);
    await c.rejouer();
    expect(file()).toEqual(['op-1', 'op-2']);
    expect(c.etat()).toMatchObject({ compte: null, message: 'Session révoquée par le Propriétaire.' });
  });

  it('une file illisible est mise de côté, signalée, jamais effacée', () => {
    serveur([]);
    const { c, stockage } = client('[{"op_uuid": tronqué');
    expect(stockage.getItem(CLE_FILE_ILLISIBLE)).toBe('[{"op_uuid": tronqué');
    expect(c.etat()).toMatchObject({ fileIllisible: true, enAttente: 0 });
  });

  it('hors ligne : le changement s’affiche tout de suite dans les tables et se compte', async () => {
    serveur(['reseau']);
    const { c } = client([]);
    await c.envoyerMutation({ type: 'upsert', table: T, record: { id: 'H', op_uuid: 'op-h', code_plan: 'Hors ligne' } as never });
    expect(c.etat().tables[T]?.map((f) => f.id)).toEqual(['H']);
    expect(c.etat()).toMatchObject({ enLigne: false, enAttente: 1 });
  });
});
