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
    // Modifiée après la date de suppression : supprimée quand même.
    await enregistrerFiche('carriere_cnss', { id: 'c1', code_plan: 'X' }, 'u');
    const recues = [
      tomb('plans_retraite', 'p1'),
      tomb('carriere_cnss', 'c1', '2000-01-01T00:00:00.000Z'),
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
