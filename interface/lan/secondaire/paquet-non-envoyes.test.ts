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
const sur = (m: MutationEnFile, base: number): MutationEnFile => ({ ...m, base_version: base });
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

  it('forme du paquet : format 1, appareil, moment, cinq tables, marques datées du changement, marqué comme changements', () => {
    const p = paquetNonEnvoyes([del('Z')], 'Téléphone · awa', new Date('2026-12-14T11:00:00.000Z'), 'Awa Traoré');
    expect(p).toEqual({
      version_format: 1,
      appareil_emetteur: 'Téléphone · awa',
      genere_le: '2026-12-14T11:00:00.000Z',
      tables: { plans_retraite: [], carriere_cnss: [], epargne_retraite: [], patrimoine_actifs: [], revenus_passifs: [] },
      tombstones: [{ table: T, id: 'Z', deleted_at: '2026-12-14T10:00:00.000Z', deleted_by: 'awa' }],
      changements_non_envoyes: true,
      collaborateur: 'Awa Traoré',
      base_versions: {},
    });
  });

  // la version de base d'une fiche est celle de son premier changement : les suivants partent
  // de la copie du téléphone, que le Propriétaire n'a jamais vue
  it.each([
    ['deux modifications hors ligne', [sur(up('A', 2), 1), sur(up('A', 3), 2)], { A: 1 }, []],
    ['créée ici puis modifiée : aucune base', [up('N', 1), sur(up('N', 2), 1)], {}, []],
    ['modifiée puis supprimée : la marque couvre la version vue', [sur(up('B', 2), 1), sur(del('B'), 2)], { B: 1 }, [['B', 1]]],
    ['supprimée sans version connue (ancienne file) : marque sans version', [del('C')], {}, [['C', undefined]]],
  ])('base : %s', (_n, changements, bases, marques) => {
    const p = paquetNonEnvoyes(changements, 'x', new Date('2026-12-14T11:00:00.000Z'));
    expect(p.base_versions).toEqual(Object.keys(bases).length > 0 ? { [T]: bases } : {});
    expect(p.tombstones.map((t) => [t.id, t.version])).toEqual(marques);
  });
});
