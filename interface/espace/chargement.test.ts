import { describe, expect, it } from 'vitest';
import { moduleParId } from '../modules/registre';
import type { Fiche } from '../modules/types';
import { base } from '../stockage/base';
import { baseNeuveParTest } from '../stockage/test-outils';
import { chargerDepuisBase } from './chargement';

baseNeuveParTest();

const module1 = moduleParId('module1')!;

describe('chargement des fiches depuis la base', () => {
  // 1 001 fiches : deux lots pleins et un lot d'une fiche, la dernière fiche d'un lot plein en formation
  it.each([
    ['hors formation', false],
    ['mode formation', true],
  ])('%s : toutes les fiches du mode, quel que soit le nombre de lots, les plus récentes d’abord', async (_, formation) => {
    const fiches: Fiche[] = Array.from({ length: 1001 }, (_, i) => ({
      id: `f-${String(i).padStart(5, '0')}`,
      op_uuid: `op-${i}`,
      version_enregistrement: 1,
      est_formation: i % 7 === 0 || i === 499,
      cree_le: '2026-01-01T00:00:00.000Z',
      modifie_le: new Date(Date.UTC(2026, 0, 1, 0, 0, i)).toISOString(),
    }));
    await base.tableFiches(module1.table).bulkAdd(fiches);
    const { fiches: lues } = await chargerDepuisBase(module1, formation);
    const attendues = fiches.filter((f) => f.est_formation === formation).reverse().map((f) => f.id);
    expect(lues.map((f) => f.id)).toEqual(attendues);
  });
});
