import { describe, expect, it, vi } from 'vitest';
import { moduleParId } from '../../modules/registre';
import { base } from '../../stockage/base';
import { genererExemples } from '../../stockage/exemples';
import { enregistrerFiche, PREFIXE_FORMATION } from '../../stockage/fiches';
import { baseNeuveParTest } from '../../stockage/test-outils';
import { compterFiches } from './compter-fiches-base';

baseNeuveParTest();

describe('comptes de fiches', () => {
  it('fiches de formation exclues, sans lire une seule fiche', async () => {
    await genererExemples('test');
    const table = moduleParId('module2').table;
    const f = await enregistrerFiche(table, { code: 'entraînement' }, 'test', true);
    expect(f.id.startsWith(PREFIXE_FORMATION)).toBe(true);
    await enregistrerFiche(table, { code: 'réelle' }, 'test');
    const curseur = vi.spyOn(IDBObjectStore.prototype, 'openCursor');
    const lecture = vi.spyOn(IDBObjectStore.prototype, 'getAll');
    expect(await compterFiches()).toEqual({ module1: 3, module2: 4, module3: 3, module4: 3, module5: 3 });
    expect(curseur).not.toHaveBeenCalled();
    expect(lecture).not.toHaveBeenCalled();
    expect(await base.tableFiches(table).count()).toBe(5);
  });
});
