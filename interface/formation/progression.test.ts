import { describe, expect, it } from 'vitest';
import { MODULES } from '../modules/registre';
import { badgeModule, diplomeAcquis, modulesReussis, type Progression } from './progression';

describe('état des modules et diplôme', () => {
  it.each([
    [undefined, 'À commencer'],
    [{ reference: 'CERT-VLR-MODULE1-0001' }, 'À commencer'],
    [{ note: 0 }, 'À reprendre'],
    [{ note: 12 }, 'À reprendre'],
    [{ note: 14 }, 'Réussi'],
    [{ note: 20 }, 'Réussi'],
  ])('%j → %s', (p, badge) => {
    expect(badgeModule(p)).toBe(badge);
  });

  it('diplôme seulement quand chaque module est réussi, jamais sans module', () => {
    const tous: Progression = Object.fromEntries(MODULES.map((m) => [m.id, { note: 16 }]));
    expect(modulesReussis(MODULES, tous)).toBe(5);
    expect(diplomeAcquis(MODULES, tous)).toBe(true);
    expect(diplomeAcquis(MODULES, { ...tous, module5: { note: 12 } })).toBe(false);
    expect(modulesReussis(MODULES, { ...tous, module5: { note: 12 } })).toBe(4);
    expect(diplomeAcquis([], {})).toBe(false);
  });
});
