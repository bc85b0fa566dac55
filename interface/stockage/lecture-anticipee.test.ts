import Dexie from 'dexie';
import { afterEach, describe, expect, it } from 'vitest';
import { BaseVelorane } from './base';
import { lireAvantDemarrage, type DemandeLecture } from './lecture-anticipee';
import { VERSION_IDB } from './nom-base';

const demande = (nom: string, version = VERSION_IDB): DemandeLecture => ({
  nom,
  version,
  parametres: ['structure', 'absent'],
  meta: ['invitations_equipe'],
});

/** Version actuelle de la base, 0 si elle n'existe pas (sans la créer). */
const versionDe = (nom: string) =>
  new Promise<number>((ok, ko) => {
    const r = indexedDB.open(nom);
    r.onupgradeneeded = () => r.transaction!.abort();
    r.onerror = (e) => {
      e.preventDefault();
      ok(0);
    };
    r.onsuccess = () => {
      r.result.close();
      ok(r.result.version);
    };
    r.onblocked = () => ko(new Error('bloquée'));
  });

let n = 0;
const bases: BaseVelorane[] = [];
const nouvelle = () => {
  const b = new BaseVelorane(`lecture-${++n}`);
  bases.push(b);
  return b;
};
afterEach(async () => {
  for (const b of bases.splice(0)) await b.delete();
});

describe('lecture anticipée de la base', () => {
  it('base absente : signalée, et jamais créée par la lecture', async () => {
    const nom = `absente-${++n}`;
    expect(await lireAvantDemarrage(indexedDB, demande(nom))).toBe('absente');
    expect(await versionDe(nom)).toBe(0);
  });

  it('lit comptes, paramètres et méta comme Dexie, puis rend la base à Dexie (montée de version possible)', async () => {
    const b = nouvelle();
    await b.comptes.bulkAdd([{ id: 'a', identifiant: 'a' } as never, { id: 'b', identifiant: 'b' } as never]);
    await b.parametres.put({ cle: 'structure', valeur: { nomOrganisme: 'Famille Okemba' } });
    await b.meta.put({ cle: 'invitations_equipe', valeur: [{ code: '012345' }] });
    await b.meta.put({ cle: 'autre', valeur: 'jamais lu' });
    const comptes = await b.comptes.toArray();
    b.close();

    const r = await lireAvantDemarrage(indexedDB, demande(b.name));
    expect(r).toEqual({
      comptes,
      parametres: { structure: { nomOrganisme: 'Famille Okemba' } },
      meta: { invitations_equipe: [{ code: '012345' }] },
    });
    // connexion refermée : une version supérieure s'ouvre sans attendre
    const montee = new BaseVelorane(b.name);
    montee.version(2).stores({ nouvelle: 'id' });
    await montee.open();
    expect(montee.verno).toBe(2);
    montee.close();
  });

  it.each<[string, (nom: string) => Promise<void>]>([
    ['autre version que celle du code', async (nom) => {
      const b = new BaseVelorane(nom);
      b.version(3).stores({ comptes: 'id', parametres: 'cle', meta: 'cle' });
      await b.open();
      b.close();
    }],
    ['table attendue manquante', async (nom) => {
      const b = new Dexie(nom);
      b.version(1).stores({ comptes: 'id' });
      await b.open();
      b.close();
    }],
  ])('%s : rien de lu, Dexie décidera', async (_, preparer) => {
    const nom = `autre-${++n}`;
    await preparer(nom);
    expect(await lireAvantDemarrage(indexedDB, demande(nom))).toBeNull();
    await new Dexie(nom).delete();
  });

  it('sans IndexedDB : rien de lu', async () => {
    expect(await lireAvantDemarrage(undefined, demande('x'))).toBeNull();
  });
});
