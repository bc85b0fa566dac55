import { describe, expect, it } from 'vitest';
import type { MutationEnFile } from './file-hors-ligne';
import { paquetNonEnvoyes } from './paquet-non-envoyes';

const T = 'plans_retraite';
const up = (id: string, v: number, n = id): MutationEnFile => ({
  op_uuid: `u-${n}-${v}`,
  type: 'upsert',
  table: T,
  record: { id, version_enregistrement: v },
  cree_le: `2026-12-14T09:0${v}:00.000Z`,
  compte: 'awa',
});
const del = (id: string): MutationEnFile => ({ op_uuid: `d-${id}`, type: 'delete', table: T, id, cree_le: '2026-12-14T10:00:00.000Z', compte: 'awa' });

describe('paquet des changements non envoyés', () => {
  it.each([
    ['deux modifications : la dernière seule', [up('A', 1), up('A', 2)], [['A', 2]], []],
    ['créée puis supprimée : marque seule', [up('B', 1), del('B')], [], ['B']],
    ['supprimée puis recréée : fiche seule', [del('C'), up('C', 3)], [['C', 3]], []],
    ['ordre de première apparition gardé', [up('A', 1), up('B', 1), up('A', 2)], [['A', 2], ['B', 1]], []],
  ])('%s', (_n, changements, fiches, marques) => {
    const p = paquetNonEnvoyes(changements, 'Téléphone · awa', new Date('2026-12-14T11:00:00.000Z'));
    expect(p.tables[T]!.map((f) => [f.id, f.version_enregistrement])).toEqual(fiches);
    expect(p.tombstones.map((t) => t.id)).toEqual(marques);
  });

  it('forme du paquet : format 1, appareil, moment, cinq tables, marques datées du changement', () => {
    const p = paquetNonEnvoyes([del('Z')], 'Téléphone · awa', new Date('2026-12-14T11:00:00.000Z'));
    expect(p).toEqual({
      version_format: 1,
      appareil_emetteur: 'Téléphone · awa',
      genere_le: '2026-12-14T11:00:00.000Z',
      tables: { plans_retraite: [], carriere_cnss: [], epargne_retraite: [], patrimoine_actifs: [], revenus_passifs: [] },
      tombstones: [{ table: T, id: 'Z', deleted_at: '2026-12-14T10:00:00.000Z', deleted_by: 'awa' }],
    });
  });
});
