import { describe, expect, it } from 'vitest';
import { MODULES } from '../modules/registre';
import { base } from '../stockage/base';
import { enregistrerFiche } from '../stockage/fiches';
import { baseNeuveParTest } from '../stockage/test-outils';
import { compterFichesEntrainement, enregistrerEvaluation, lireProgression } from './stockage-formation';

baseNeuveParTest();

const evaluer = (apprenant: string, moduleId: string, score: number, jour = 2) =>
  enregistrerEvaluation({ apprenant, moduleId, score, maintenant: new Date(2026, 2, jour, 12) });

describe('table formation', () => {
  it('deux noms complets différents : progressions séparées ; un même nom : progression partagée', async () => {
    await evaluer('Awa Diallo', 'module1', 20);
    await evaluer('Koffi Mensah', 'module1', 8);
    expect((await lireProgression('Awa Diallo')).module1?.note).toBe(20);
    expect((await lireProgression('Koffi Mensah')).module1?.note).toBe(8);
    // un second compte au même nom complet retrouve la même ligne et n'abaisse pas la note
    await evaluer('Awa Diallo', 'module1', 4, 9);
    expect(await base.formation.count()).toBe(2);
    expect(await lireProgression('Awa Diallo')).toEqual({
      module1: { note: 20, dateReussite: '02/03/2026', dateDelivrance: '02/03/2026', reference: expect.stringMatching(/^CERT-VLR-MODULE1-\d{4}$/) },
    });
  });

  it('lignes mal formées ignorées, apprenant comparé en texte', async () => {
    await base.formation.bulkPut([
      { id: '42::module1', apprenant_id: 42, module_id: 'module1', note: 16, reference: 'R1' },
      { id: 'x::module2', apprenant_id: '42', module_id: 7, note: 16 },
      { id: 'y::module3', apprenant_id: '42', module_id: 'module3', note: '20', date_reussite: 5, reference: 'R3' },
    ]);
    expect(await lireProgression('42')).toEqual({ module1: { note: 16, reference: 'R1' }, module3: { reference: 'R3' } });
  });

  it("fiches d'entraînement comptées par module, fiches réelles exclues", async () => {
    const [m1, m2] = MODULES;
    await enregistrerFiche(m1!.table, { code_plan: 'PLA-1' }, 'awa', true);
    await enregistrerFiche(m1!.table, { code_plan: 'PLA-2' }, 'koffi', true);
    await enregistrerFiche(m1!.table, { code_plan: 'PLA-3' }, 'awa', false);
    await enregistrerFiche(m2!.table, { reference_releve: 'R-1' }, 'awa', false);
    expect(await compterFichesEntrainement()).toEqual({ module1: 2, module2: 0, module3: 0, module4: 0, module5: 0 });
  });
});
