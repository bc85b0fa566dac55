import { describe, expect, it, vi } from 'vitest';
import { base } from './base';
import { enregistrerFiche, supprimerFiches } from './fiches';
import { CLE_TOMBSTONES, MAX_TOMBSTONES } from './liste-tombstones';
import { lireTombstones } from './tombstones';
import { baseNeuveParTest, figerHorloge, journalOrdonne } from './test-outils';
import type { Tombstone } from './types';

baseNeuveParTest();

const T = 'plans_retraite';
const UUID = /^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/;
const tomb = (id: string, table = T): Tombstone => ({ table, id, deleted_at: '2026-01-01T00:00:00.000Z', deleted_by: 'x' });
const resume = async () => (await journalOrdonne()).map((e) => [e.utilisateur, e.action, e.cible, e.details]);

/** Instantané de ce qu'une transaction ratée ne doit pas changer. */
const etat = async () => ({ fiches: await base.tableFiches(T).toArray(), meta: await base.meta.toArray(), journal: await journalOrdonne() });

describe('enregistrerFiche', () => {
  it('sans id : crée une fiche UUID version 1 et journalise « CREATION »', async () => {
    figerHorloge('2026-11-28T09:41:07.512Z');
    const f = await enregistrerFiche(T, { code_plan: 'P1', id: '', cree_le: 'ignoré', version_enregistrement: 9, est_exemple: false }, 'alice');
    expect(f.id).toMatch(UUID);
    expect(f.op_uuid).toMatch(UUID);
    expect(f).toMatchObject({
      code_plan: 'P1',
      version_enregistrement: 1,
      cree_le: '2026-11-28T09:41:07.512Z',
      modifie_le: '2026-11-28T09:41:07.512Z',
      est_exemple: false,
      est_formation: false,
    });
    expect(await base.tableFiches(T).get(f.id)).toEqual(f);
    expect(await resume()).toEqual([['alice', 'CREATION', `${T}:${f.id}`, 'version=1']]);
  });

  it('même id sans op_uuid : version 2, création gardée, clés non fournies conservées, « MODIFICATION »', async () => {
    figerHorloge('2026-11-28T09:00:00.000Z');
    const f1 = await enregistrerFiche(T, { code_plan: 'P1', observations: 'note' }, 'alice');
    figerHorloge('2026-11-29T10:00:00.000Z');
    const f2 = await enregistrerFiche(T, { id: f1.id, code_plan: 'P2', cree_le: '1999-01-01T00:00:00.000Z' }, 'bob');
    expect(f2).toMatchObject({ id: f1.id, code_plan: 'P2', observations: 'note', version_enregistrement: 2, cree_le: f1.cree_le });
    expect(f2.modifie_le).toBe('2026-11-29T10:00:00.000Z');
    expect(f2.op_uuid).not.toBe(f1.op_uuid);
    expect((await resume())[1]).toEqual(['bob', 'MODIFICATION', `${T}:${f1.id}`, 'version=2']);
  });

  it('écriture rejouée (même op_uuid) : fiche stockée rendue, rien écrit ni journalisé', async () => {
    const f1 = await enregistrerFiche(T, { id: 'r1', op_uuid: 'op-1', code_plan: 'P1' }, 'u');
    const f2 = await enregistrerFiche(T, { id: 'r1', op_uuid: 'op-1', code_plan: 'AUTRE' }, 'u');
    expect(f2).toEqual(f1);
    expect(await base.tableFiches(T).get('r1')).toEqual(f1);
    expect(await base.journal.count()).toBe(1);
  });

  it("mode formation : est_formation vrai, aucune entrée du journal, la marque de suppression reste", async () => {
    await base.meta.put({ cle: CLE_TOMBSTONES, valeur: [tomb('f1')] });
    const f = await enregistrerFiche(T, { id: 'f1', code_plan: 'P' }, 'u', true);
    expect(f.est_formation).toBe(true);
    expect(await base.journal.count()).toBe(0);
    expect(await lireTombstones()).toEqual([tomb('f1')]);
  });

  it('recréer une fiche supprimée : la numérotation continue et sa seule marque est retirée', async () => {
    await enregistrerFiche(T, { id: 'd1', code_plan: 'P' }, 'u');
    await enregistrerFiche(T, { id: 'd1', code_plan: 'P2' }, 'u');
    await enregistrerFiche(T, { id: 'd2', code_plan: 'P' }, 'u');
    await supprimerFiches(T, ['d1', 'd2'], 'u');
    const f = await enregistrerFiche(T, { id: 'd1', code_plan: 'P' }, 'u');
    expect(f.version_enregistrement).toBe(3);
    expect((await resume()).at(-1)).toEqual(['u', 'CREATION', `${T}:d1`, 'version=3']);
    expect((await lireTombstones()).map((t) => t.id)).toEqual(['d2']);
  });

  it.each([
    ['marque v3, pas de fiche', undefined, 3, false, 4],
    ['marque ancienne sans version', undefined, undefined, false, 1],
    ['fiche v5 plus haute que sa marque v2', 5, 2, false, 6],
    ['marque v7 plus haute que la fiche v2', 2, 7, false, 8],
    ['mode formation : marque v3, gardée', undefined, 3, true, 4],
  ] as const)('version après une marque : %s', async (_, versionFiche, versionMarque, formation, attendue) => {
    if (versionFiche !== undefined) await base.tableFiches(T).put({ id: 'm', op_uuid: 'o', version_enregistrement: versionFiche } as never);
    const marque = { ...tomb('m'), ...(versionMarque === undefined ? {} : { version: versionMarque }) };
    await base.meta.put({ cle: CLE_TOMBSTONES, valeur: [marque] });
    const f = await enregistrerFiche(T, { id: 'm', code_plan: 'X' }, 'u', formation);
    expect(f.version_enregistrement).toBe(attendue);
    expect(await lireTombstones()).toEqual(formation ? [marque] : []);
  });

  it('est_exemple passe tel quel, et un enregistrement le garde s’il n’est pas fourni', async () => {
    await enregistrerFiche(T, { id: 'e', est_exemple: true }, 'u');
    expect((await enregistrerFiche(T, { id: 'e', code_plan: 'X' }, 'u')).est_exemple).toBe(true);
    expect((await enregistrerFiche(T, { id: 'e', est_exemple: false }, 'u')).est_exemple).toBe(false);
  });

  it.each(['inconnue', 'comptes', 'journal'])('table « %s » refusée sans rien écrire', async (table) => {
    await expect(enregistrerFiche(table, { id: 'x' }, 'u')).rejects.toThrow(/inconnue/);
    expect(await base.journal.count()).toBe(0);
    expect(await base.comptes.count()).toBe(0);
  });

  it('échec du journal dans la transaction : fiche, marques et journal inchangés', async () => {
    await enregistrerFiche(T, { id: 'k', code_plan: 'AVANT' }, 'u');
    await base.meta.put({ cle: CLE_TOMBSTONES, valeur: [tomb('k')] });
    const avant = await etat();
    vi.spyOn(base.journal, 'add').mockRejectedValue(new Error('quota dépassé'));
    await expect(enregistrerFiche(T, { id: 'k', code_plan: 'APRÈS' }, 'u')).rejects.toThrow('quota dépassé');
    await expect(enregistrerFiche(T, { id: 'neuve', code_plan: 'N' }, 'u')).rejects.toThrow('quota dépassé');
    expect(await etat()).toEqual(avant);
  });
});

describe('supprimerFiches', () => {
  it('trois ids dont un absent : deux supprimées, trois marques, une entrée nb=3, renvoie 3', async () => {
    figerHorloge('2026-05-05T05:05:05.005Z');
    for (const id of ['a', 'b', 'c']) await enregistrerFiche(T, { id }, 'u');
    await enregistrerFiche(T, { id: 'b', code_plan: 'B2' }, 'u');
    expect(await supprimerFiches(T, ['a', 'b', 'absente'], 'alice')).toBe(3);
    expect((await base.tableFiches(T).toArray()).map((f) => f.id)).toEqual(['c']);
    // chaque marque porte la version supprimée ; l'id sans fiche n'en a pas
    expect(await lireTombstones()).toEqual(
      [['a', 1], ['b', 2], ['absente']].map(([id, version]) => ({
        table: T,
        id,
        deleted_at: '2026-05-05T05:05:05.005Z',
        deleted_by: 'alice',
        ...(version === undefined ? {} : { version }),
      })),
    );
    expect((await resume()).slice(4)).toEqual([['alice', 'SUPPRESSION_GROUPEE', T, 'nb=3']]);
  });

  it('liste vide : renvoie 0 sans rien écrire', async () => {
    expect(await supprimerFiches(T, [], 'u')).toBe(0);
    expect(await base.journal.count()).toBe(0);
    expect(await base.meta.count()).toBe(0);
  });

  it('marque déjà présente : mise à jour à sa place, sa version gardée quand la fiche manque', async () => {
    await base.meta.put({ cle: CLE_TOMBSTONES, valeur: [tomb('a'), { ...tomb('b'), version: 4 }, tomb('c')] });
    figerHorloge('2026-06-01T00:00:00.000Z');
    await supprimerFiches(T, ['b'], 'bob');
    expect(await lireTombstones()).toEqual([
      tomb('a'),
      { ...tomb('b'), deleted_at: '2026-06-01T00:00:00.000Z', deleted_by: 'bob', version: 4 },
      tomb('c'),
    ]);
  });

  it('avec 2000 marques, une suppression de plus retire la première', async () => {
    const pleines = Array.from({ length: MAX_TOMBSTONES }, (_, i) => tomb(`t${i}`));
    await base.meta.put({ cle: CLE_TOMBSTONES, valeur: pleines });
    await supprimerFiches(T, ['nouvelle'], 'u');
    const liste = await lireTombstones();
    expect(liste).toHaveLength(MAX_TOMBSTONES);
    expect(liste[0]?.id).toBe('t1');
    expect(liste.at(-1)?.id).toBe('nouvelle');
  });

  it('valeur stockée qui n’est pas une liste : lue vide puis remplacée par une vraie liste', async () => {
    await base.meta.put({ cle: CLE_TOMBSTONES, valeur: { corrompu: true } });
    expect(await lireTombstones()).toEqual([]);
    await supprimerFiches(T, ['z'], 'u');
    expect((await base.meta.get(CLE_TOMBSTONES))?.valeur).toEqual([expect.objectContaining({ table: T, id: 'z' })]);
  });

  it('échec du journal dans la transaction : fiches, marques et journal inchangés', async () => {
    await enregistrerFiche(T, { id: 'a' }, 'u');
    await base.meta.put({ cle: CLE_TOMBSTONES, valeur: [tomb('autre')] });
    const avant = await etat();
    vi.spyOn(base.journal, 'add').mockRejectedValue(new Error('disque plein'));
    await expect(supprimerFiches(T, ['a'], 'u')).rejects.toThrow('disque plein');
    expect(await etat()).toEqual(avant);
  });

  it('supprime aussi les fiches de formation, avec marque et entrée du journal', async () => {
    await enregistrerFiche(T, { id: 'f' }, 'u', true);
    await supprimerFiches(T, ['f'], 'u');
    expect(await base.tableFiches(T).count()).toBe(0);
    expect((await lireTombstones()).map((t) => t.id)).toEqual(['f']);
    expect(await resume()).toEqual([['u', 'SUPPRESSION_GROUPEE', T, 'nb=1']]);
  });
});
