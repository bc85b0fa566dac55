import { describe, expect, it } from 'vitest';
import { base } from './base';
import { enregistrerFiche } from './fiches';
import { CLE_TOMBSTONES, MAX_TOMBSTONES, placerTombstones } from './liste-tombstones';
import { appliquerTombstones, fusionnerTombstones, lireTombstones } from './tombstones';
import { baseNeuveParTest, journalOrdonne } from './test-outils';
import type { Tombstone } from './types';

baseNeuveParTest();

const tomb = (table: string, id: string, deleted_at = '2026-01-01T00:00:00.000Z', deleted_by = 'x'): Tombstone => ({
  table,
  id,
  deleted_at,
  deleted_by,
});

describe('placement des marques', () => {
  it('clé présente remplacée à sa place, clé nouvelle en fin', () => {
    const a = tomb('t', 'a');
    const b = tomb('t', 'b');
    const b2 = tomb('t', 'b', '2026-02-02T00:00:00.000Z', 'y');
    const autreTable = tomb('u', 'b');
    expect(placerTombstones([a, b], [b2, autreTable])).toEqual([a, b2, autreTable]);
  });

  it('entrées reçues inexploitables ignorées, ids numériques lus en texte', () => {
    expect(placerTombstones([], [null, 'x', { table: 't' }, { table: 't', id: 7, deleted_at: 'd', deleted_by: 'b' }])).toEqual([
      tomb('t', '7', 'd', 'b'),
    ]);
  });

  it.each([
    ['version plus haute reçue : remplace', 5, 6, 6],
    ['version plus basse reçue : la marque stockée reste', 5, 3, 5],
    ['reçue sans version sur une marque versionnée : reste', 5, undefined, 5],
    ['marque stockée ancienne sans version : remplacée', undefined, 2, 2],
  ] as const)('version : %s', (_, stockee, recue, attendue) => {
    const avec = (v: number | undefined, at: string) => ({ ...tomb('t', 'a', at), ...(v === undefined ? {} : { version: v }) });
    const [t] = placerTombstones([avec(stockee, 'avant')], [avec(recue, 'après')]);
    expect(t?.version).toBe(attendue);
    expect(t?.deleted_at).toBe(attendue === stockee ? 'avant' : 'après');
  });

  it('version lue seulement quand c’est un nombre', () => {
    expect(placerTombstones([], [{ ...tomb('t', 'a'), version: 3 }, { ...tomb('t', 'b'), version: '3' }]).map((t) => t.version)).toEqual([3, undefined]);
  });

  it('garde les 2000 dernières dans l’ordre', () => {
    const liste = placerTombstones(
      [],
      Array.from({ length: MAX_TOMBSTONES + 5 }, (_, i) => tomb('t', String(i))),
    );
    expect(liste).toHaveLength(MAX_TOMBSTONES);
    expect([liste[0]?.id, liste.at(-1)?.id]).toEqual(['5', String(MAX_TOMBSTONES + 4)]);
  });
});

describe('fusionnerTombstones', () => {
  it('fusionne dans la liste stockée et renvoie la liste telle que stockée', async () => {
    await base.meta.put({ cle: CLE_TOMBSTONES, valeur: [tomb('t', 'a'), tomb('t', 'b')] });
    const fusion = await fusionnerTombstones([tomb('t', 'b', 'plus tard', 'y'), tomb('t', 'c')]);
    expect(fusion).toEqual([tomb('t', 'a'), tomb('t', 'b', 'plus tard', 'y'), tomb('t', 'c')]);
    expect(await lireTombstones()).toEqual(fusion);
  });

  it('fusions simultanées : aucune marque perdue', async () => {
    await Promise.all(Array.from({ length: 20 }, (_, i) => fusionnerTombstones([tomb('t', String(i))])));
    expect(await lireTombstones()).toHaveLength(20);
  });
});

describe('appliquerTombstones', () => {
  it('supprime les fiches visées, garde toute la liste et journalise le nombre supprimé', async () => {
    await enregistrerFiche('plans_retraite', { id: 'p1' }, 'u');
    await enregistrerFiche('carriere_cnss', { id: 'c1' }, 'u');
    await enregistrerFiche('carriere_cnss', { id: 'c1', code_plan: 'X' }, 'u');
    const recues = [
      tomb('plans_retraite', 'p1', '2099-01-01T00:00:00.000Z'),
      { ...tomb('carriere_cnss', 'c1', '2000-01-01T00:00:00.000Z'), version: 2 },
      tomb('table_inconnue', 'p1'),
      tomb('revenus_passifs', 'absente'),
      tomb('plans_retraite', ''),
    ];
    expect(await appliquerTombstones(recues, 'alice')).toBe(2);
    expect(await base.tableFiches('plans_retraite').count()).toBe(0);
    expect(await base.tableFiches('carriere_cnss').count()).toBe(0);
    expect(await lireTombstones()).toEqual(recues);
    expect((await journalOrdonne()).at(-1)).toMatchObject({
      utilisateur: 'alice',
      action: 'SYNC_TOMBSTONES',
      cible: 'sync_locale',
      details: 'nb=2',
    });
  });

  it.each([
    ['version supprimée égale : supprimée', { version_enregistrement: 2 }, { version: 2 }, true],
    ['modifiée après la version supprimée : gardée', { version_enregistrement: 3 }, { version: 2 }, false],
    ['fiche sans version : supprimée', {}, { version: 2 }, true],
    ['marque sans version, modifiée avant : supprimée', { modifie_le: '2026-01-01T00:00:00.000Z' }, { deleted_at: '2026-02-01T00:00:00.000Z' }, true],
    ['marque sans version, modifiée après : gardée', { modifie_le: '2026-03-01T00:00:00.000Z' }, { deleted_at: '2026-02-01T00:00:00.000Z' }, false],
  ])('%s', async (_, fiche, marque, supprimee) => {
    await base.tableFiches('plans_retraite').put({ id: 'a', op_uuid: 'o', ...fiche } as never);
    const gardees: string[] = [];
    const recue = { ...tomb('plans_retraite', 'a'), ...marque };
    expect(await appliquerTombstones([recue], 'u', (t, f) => gardees.push(`${t.id}:${f.op_uuid}`))).toBe(supprimee ? 1 : 0);
    expect(await base.tableFiches('plans_retraite').count()).toBe(supprimee ? 0 : 1);
    expect(gardees).toEqual(supprimee ? [] : ['a:o']);
    expect(await lireTombstones()).toEqual([recue]);
    expect(await base.journal.count()).toBe(supprimee ? 1 : 0);
  });

  it('aucune fiche existante : renvoie 0, fusionne, sans entrée du journal', async () => {
    const recues = [tomb('inconnue', 'a'), tomb('plans_retraite', 'absente')];
    expect(await appliquerTombstones(recues, 'u')).toBe(0);
    expect(await lireTombstones()).toEqual(recues);
    expect(await base.journal.count()).toBe(0);
  });

  it('liste vide : renvoie 0 sans rien écrire', async () => {
    expect(await appliquerTombstones([], 'u')).toBe(0);
    expect(await base.meta.count()).toBe(0);
  });
});
