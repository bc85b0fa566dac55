// Outils des tests du partage (jamais importés par l'application) : hôte simulé qui garde ses
// changements jusqu'à leur acquittement, partage branché sur la vraie base (IndexedDB simulé).
import { vi } from 'vitest';
import type { MutationEnAttente } from '../types-wifi';
import { construireInstantane } from './instantane';
import { PartagePrincipal } from './partage-principal';

export const T = 'plans_retraite';

export const upsert = (op: string, id: string, champs: Record<string, unknown> = {}, base_version?: number): MutationEnAttente => ({
  op_uuid: op,
  type: 'upsert',
  table: T,
  // version que le serveur a donnée : celle vue plus un
  record: { id, op_uuid: op, code_plan: id, ...(base_version === undefined ? {} : { version_enregistrement: base_version + 1 }), ...champs },
  utilisateur: 'awa',
  ...(base_version === undefined ? {} : { base_version }),
});

export const suppression = (op: string, id: string, base_version?: number): MutationEnAttente => ({
  op_uuid: op,
  type: 'delete',
  table: T,
  id,
  utilisateur: 'awa',
  ...(base_version === undefined ? {} : { base_version }),
});

/** Hôte simulé : liste en attente gardée jusqu'à l'acquittement, instantanés reçus, commandes retenues. */
export function hoteSimule() {
  const retenues = new Map<string, Promise<void>>();
  const echecs = new Set<string>();
  const h = {
    enAttente: [] as MutationEnAttente[],
    publies: [] as string[],
    acquittes: [] as string[][],
    tirages: 0,
    comptesMaj: null as unknown[] | null,
    /** La prochaine commande de ce nom attend `relacher()` avant de répondre. */
    retenir(cmd: string): () => void {
      let relacher!: () => void;
      retenues.set(cmd, new Promise<void>((ok) => (relacher = ok)));
      return relacher;
    },
    /** La prochaine commande de ce nom échoue sans rien changer (hôte injoignable, page fermée). */
    echouer(cmd: string): void {
      echecs.add(cmd);
    },
    /** Instantané publié le plus récent, lu. */
    dernier(): { tables: Record<string, { id: string }[]>; comptes: unknown[] } {
      return JSON.parse(h.publies.at(-1)!);
    },
  };
  const repondre = (cmd: string, args: Record<string, unknown>) => {
    switch (cmd) {
      case 'demarrer_serveur_wifi':
        h.publies.push(String(args.snapshotJson));
        return { actif: true, ip: '127.0.0.1', port: 47820, url_base: 'http://127.0.0.1:47820', sessions: [], revision: 1 };
      case 'tirer_mutations_wifi':
        h.tirages++;
        return { mutations: structuredClone(h.enAttente), comptes_maj: h.comptesMaj, invitations_maj: null, sessions: [], revision: 2 };
      case 'acquitter_mutations_wifi': {
        const ops = args.opUuids as string[];
        h.acquittes.push(ops);
        h.enAttente = h.enAttente.filter((m) => !ops.includes(m.op_uuid));
        return { ok: true, restants: h.enAttente.length };
      }
      case 'maj_snapshot_wifi':
        h.publies.push(String(args.snapshotJson));
        return { ok: true, revision: 3 };
      default:
        return { ok: true };
    }
  };
  (globalThis as { nakoriHote?: unknown }).nakoriHote = {
    invoke: async (cmd: string, args: Record<string, unknown> = {}) => {
      if (echecs.delete(cmd)) throw `${cmd} impossible : hôte injoignable`;
      const retenue = retenues.get(cmd);
      retenues.delete(cmd);
      // la réponse est calculée à l'arrivée de la commande, rendue au relâchement
      const reponse = JSON.stringify(repondre(cmd, args));
      if (retenue) await retenue;
      return reponse;
    },
  };
  return h;
}

export function debrancherHote(): void {
  delete (globalThis as { nakoriHote?: unknown }).nakoriHote;
}

export const STATUT_ACTIF = { actif: true, ip: '127.0.0.1', port: 47820, url_base: 'http://127.0.0.1:47820', sessions: [], revision: 2 };

export const construireDepuisBase = () =>
  construireInstantane({ structureStockee: async () => null, structureEnMemoire: () => ({}), invitationsEnMemoire: () => [] });

/** Un partage neuf, comme à l'ouverture d'une page : aucun minuteur, horloge donnée. */
export function partage(horloge = { t: 0 }, construire: () => Promise<string> = construireDepuisBase) {
  const fichesModifiees = vi.fn();
  const p = new PartagePrincipal({
    natif: () => true,
    construire,
    rangerComptes: async () => undefined,
    rangerInvitations: async () => undefined,
    fichesModifiees,
    maintenant: () => horloge.t,
    programmer: () => () => undefined,
  });
  return { p, fichesModifiees };
}
