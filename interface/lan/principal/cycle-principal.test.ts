// Cycle de l'appareil maître contre un hôte simulé et la vraie base (IndexedDB simulé).
import { afterEach, describe, expect, it, vi } from 'vitest';
import { base } from '../../stockage/base';
import { baseNeuveParTest, journalOrdonne } from '../../stockage/test-outils';
import type { MutationEnAttente } from '../types-wifi';
import { CLE_LOT_EN_ATTENTE } from './appliquer-lot';
import { construireInstantane } from './instantane';
import { PartagePrincipal, PERIODE_RECONSTRUCTION_MS } from './partage-principal';

baseNeuveParTest();

const T = 'plans_retraite';
const upsert = (op: string, id: string, extra: Record<string, unknown> = {}): MutationEnAttente => ({
  op_uuid: op,
  type: 'upsert',
  table: T,
  record: { id, op_uuid: op, code_plan: id, ...extra },
  utilisateur: 'awa',
});

/** Hôte simulé : file des changements en attente, instantanés reçus. */
function hoteSimule() {
  const h = { enAttente: [] as MutationEnAttente[], publies: [] as string[], tirages: 0 };
  const repondre = (cmd: string, args: Record<string, unknown>) => {
    switch (cmd) {
      case 'demarrer_serveur_wifi':
        h.publies.push(String(args.snapshotJson));
        return { actif: true, ip: '127.0.0.1', port: 47820, url_base: 'http://127.0.0.1:47820', sessions: [], revision: 1 };
      case 'tirer_mutations_wifi': {
        h.tirages++;
        const mutations = h.enAttente;
        h.enAttente = [];
        return { mutations, comptes_maj: null, invitations_maj: null, sessions: [], revision: 2 };
      }
      case 'maj_snapshot_wifi':
        h.publies.push(String(args.snapshotJson));
        return { ok: true, revision: 3 };
      default:
        return { ok: true };
    }
  };
  (globalThis as { nakoriHote?: unknown }).nakoriHote = {
    invoke: async (cmd: string, args: Record<string, unknown> = {}) => JSON.stringify(repondre(cmd, args)),
  };
  return h;
}

afterEach(() => {
  delete (globalThis as { nakoriHote?: unknown }).nakoriHote;
});

function partage(horloge = { t: 0 }) {
  const fichesModifiees = vi.fn();
  const p = new PartagePrincipal({
    natif: () => true,
    construire: () =>
      construireInstantane({ structureStockee: async () => null, structureEnMemoire: () => ({}), invitationsEnMemoire: () => [] }),
    rangerComptes: async () => undefined,
    rangerInvitations: async () => undefined,
    fichesModifiees,
    maintenant: () => horloge.t,
    programmer: () => () => undefined,
  });
  return { p, fichesModifiees };
}

const journalActions = async () => (await journalOrdonne()).map((e) => `${e.action} ${e.cible}`);

describe('cycle de l’appareil maître', () => {
  it('un échec au milieu d’un lot garde le reste pour le cycle suivant ; rien n’est appliqué deux fois', async () => {
    const h = hoteSimule();
    const { p } = partage();
    await p.basculer('proprietaire');
    const table = base.tableFiches(T);
    const put = table.put.bind(table);
    let appels = 0;
    vi.spyOn(table, 'put').mockImplementation((...args: Parameters<typeof put>) => {
      appels++;
      if (appels === 2) return Promise.reject(new Error('quota dépassé')) as ReturnType<typeof put>;
      return put(...args);
    });

    h.enAttente = [upsert('op-a', 'A'), upsert('op-b', 'B'), upsert('op-c', 'C')];
    const publiesAvant = h.publies.length;
    const b1 = await p.cycle();
    expect(b1).toMatchObject({ appliques: 1, interrompu: true, publie: false });
    expect(h.publies.length).toBe(publiesAvant);
    expect((await base.meta.get(CLE_LOT_EN_ATTENTE))?.valeur).toHaveLength(2);

    h.enAttente = [upsert('op-d', 'D')];
    const b2 = await p.cycle();
    expect(b2).toMatchObject({ appliques: 3, interrompu: false, publie: true });
    expect((await table.toArray()).map((f) => [f.id, f.version_enregistrement]).sort()).toEqual([
      ['A', 1], ['B', 1], ['C', 1], ['D', 1],
    ]);
    expect((await journalActions()).filter((a) => a.startsWith('CREATION'))).toEqual([
      `CREATION ${T}:A`, `CREATION ${T}:B`, `CREATION ${T}:C`, `CREATION ${T}:D`,
    ]);
    expect(await base.meta.get(CLE_LOT_EN_ATTENTE)).toBeUndefined();
    const publie = JSON.parse(h.publies.at(-1)!);
    expect(publie.tables[T]).toHaveLength(4);
  });

  it('un changement déjà appliqué (même op_uuid) ne crée pas de version ; table inconnue écartée avec une note', async () => {
    const h = hoteSimule();
    const { p, fichesModifiees } = partage();
    await p.basculer('proprietaire');
    h.enAttente = [
      upsert('op-1', 'X'),
      { op_uuid: 'op-2', type: 'upsert', table: 'comptes', record: { id: 'pirate', role: 'proprietaire' }, utilisateur: 'awa' },
      { op_uuid: 'op-3', type: 'delete', table: T, id: 'Z', utilisateur: '' },
      upsert('op-1', 'X'),
    ];
    await p.cycle();
    expect((await base.tableFiches(T).get('X'))?.version_enregistrement).toBe(1);
    expect(await base.comptes.get('pirate')).toBeUndefined();
    expect(await journalActions()).toEqual([
      'DEMARRAGE_WIFI_LOCAL http://127.0.0.1:47820',
      `CREATION ${T}:X`,
      'MUTATION_WIFI_IGNOREE comptes',
      `SUPPRESSION_GROUPEE ${T}`,
    ]);
    expect((await journalOrdonne()).at(-1)?.utilisateur).toBe('collab_wifi');
    expect(fichesModifiees).toHaveBeenCalledTimes(1);
  });

  it('deux cycles demandés ensemble n’en font qu’un ; sans changement rien n’est rebâti ni publié', async () => {
    const h = hoteSimule();
    const horloge = { t: 0 };
    const { p } = partage(horloge);
    await p.basculer('proprietaire');
    const publiesDepart = h.publies.length;
    const [a, b] = [p.cycle(), p.cycle()];
    expect(a).toBe(b);
    await a;
    expect(h.tirages).toBe(1);
    await p.cycle();
    expect(h.publies.length).toBe(publiesDepart);

    // un changement local : publié au cycle qui suit
    await base.tableFiches(T).put({ id: 'L', op_uuid: 'o', version_enregistrement: 1, cree_le: '', modifie_le: '', est_formation: false });
    p.signalerChangement();
    await p.cycle();
    expect(h.publies.length).toBe(publiesDepart + 1);

    // période de sûreté : rebâti, mais identique, donc pas renvoyé
    horloge.t += PERIODE_RECONSTRUCTION_MS;
    await p.cycle();
    expect(h.publies.length).toBe(publiesDepart + 1);
  });
});
