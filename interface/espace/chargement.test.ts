import { describe, expect, it } from 'vitest';
import { moduleParId } from '../modules/registre';
import type { Fiche } from '../modules/types';
import { base } from '../stockage/base';
import { baseNeuveParTest } from '../stockage/test-outils';
import { chargerDepuisBase, chargerSuggestions } from './chargement';

baseNeuveParTest();

const module1 = moduleParId('module1')!;
const module2 = moduleParId('module2')!;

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

describe('suggestions des champs référence', () => {
  const plan = (id: string, code: string, formation = false): Fiche => ({
    id,
    op_uuid: `op-${id}`,
    version_enregistrement: 1,
    est_formation: formation,
    cree_le: '2026-01-01T00:00:00.000Z',
    modifie_le: '2026-01-01T00:00:00.000Z',
    code_plan: code,
  });
  // doublon, code vide (l'identifiant le remplace), fiche de formation
  const plans = [plan('p1', 'PLA-1'), plan('p2', 'PLA-1'), plan('p3', '  '), plan('p4', 'PLA-F', true), plan('p5', 'PLA-2')];

  it.each([
    ['base locale, hors formation', false, null, ['PLA-1', 'p3', 'PLA-2']],
    ['base locale, mode formation', true, null, ['PLA-F']],
    ['tables reçues : jamais la formation', false, { plans_retraite: plans }, ['PLA-1', 'p3', 'PLA-2']],
  ] as const)('%s', async (_, formation, recues, attendues) => {
    await base.tableFiches(module1.table).bulkAdd(plans);
    const s = await chargerSuggestions(module2, formation, recues);
    expect(new Set(s.plans_retraite)).toEqual(new Set(attendues));
    expect(s.plans_retraite).toHaveLength(attendues.length);
  });

  it('un module sans champ référence ne lit rien ; la liste ne lit que sa table', async () => {
    await base.tableFiches(module1.table).bulkAdd(plans);
    expect(await chargerSuggestions(module1, false, null)).toEqual({});
    expect(await chargerDepuisBase(module2, false)).toEqual({ fiches: [] });
  });
});
