import { describe, expect, it } from 'vitest';
import { ajouterOp, DUREE_OPS_MS, listeOps, MAX_OPS } from './ops-appliquees';

describe('op_uuid rangés : bornes', () => {
  const T0 = 1_800_000_000_000;
  it.each([
    ['plus de sept jours : oubliée ; sept jours pile : gardée', [{ op: 'vieille', le: T0 - DUREE_OPS_MS - 1 }, { op: 'limite', le: T0 - DUREE_OPS_MS }], ['limite', 'neuve']],
    ['déjà présente : une seule fois, au moment le plus récent', [{ op: 'neuve', le: T0 - 10 }, { op: 'autre', le: T0 - 5 }], ['autre', 'neuve']],
    ['entrées illisibles ignorées', [null, { op: '' , le: T0 }, { op: 'x' }, 'y', { op: 'bonne', le: T0 }], ['bonne', 'neuve']],
  ])('%s', (_nom, stockee, attendue) => {
    expect(ajouterOp(listeOps(stockee), 'neuve', T0).map((e) => e.op)).toEqual(attendue);
  });

  it(`au-delà de ${MAX_OPS}, les plus anciennes partent`, () => {
    const pleine = Array.from({ length: MAX_OPS }, (_, i) => ({ op: `op-${i}`, le: T0 - MAX_OPS + i }));
    const r = ajouterOp(pleine, 'neuve', T0);
    expect(r).toHaveLength(MAX_OPS);
    expect([r[0]!.op, r.at(-1)!.op]).toEqual(['op-1', 'neuve']);
  });

  it('une valeur stockée qui n’est pas une liste vaut liste vide', () => {
    expect(listeOps({ op: 'x', le: 1 })).toEqual([]);
  });
});
