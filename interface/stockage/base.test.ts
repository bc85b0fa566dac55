import { describe, expect, it } from 'vitest';
import { module1 } from '../modules/module1';
import { base, schemaBase } from './base';
import { NOM_BASE } from './nom-base';
import { baseNeuveParTest } from './test-outils';

baseNeuveParTest();

describe('schéma de la base locale', () => {
  it('porte le nom et la version attendus', async () => {
    await base.open();
    expect(NOM_BASE).toBe('nakori_com_nakori_velorane');
    expect(base.name).toBe(NOM_BASE);
    expect(base.verno).toBe(1);
  });

  it('déclare exactement les tables, clés primaires et index attendus', async () => {
    await base.open();
    const schema = Object.fromEntries(
      base.tables.map((t) => [
        t.name,
        { cle: t.schema.primKey.keyPath, index: t.schema.indexes.map((i) => [i.keyPath, i.unique ?? false]) },
      ]),
    );
    const nonUniques = (...cles: string[]) => cles.map((c) => [c, false]);
    expect(schema).toEqual({
      comptes: { cle: 'id', index: nonUniques('identifiant', 'role', 'actif') },
      parametres: { cle: 'cle', index: [] },
      journal: { cle: 'id', index: nonUniques('horodatage', 'action', 'cible') },
      meta: { cle: 'cle', index: [] },
      formation: { cle: 'id', index: nonUniques('apprenant_id', 'module_id', 'etat') },
      plans_retraite: {
        cle: 'id',
        index: nonUniques('cree_le', 'est_exemple', 'est_formation', 'code_plan', 'intitule_plan', 'horizon_retraite', 'date_cible'),
      },
      carriere_cnss: {
        cle: 'id',
        index: nonUniques('cree_le', 'est_exemple', 'est_formation', 'reference_releve', 'code_plan', 'caisse_regime', 'date_verification'),
      },
      epargne_retraite: {
        cle: 'id',
        index: nonUniques('cree_le', 'est_exemple', 'est_formation', 'reference_epargne', 'date_versement', 'code_plan', 'support_epargne'),
      },
      patrimoine_actifs: {
        cle: 'id',
        index: nonUniques('cree_le', 'est_exemple', 'est_formation', 'reference_actif', 'date_acquisition', 'code_plan', 'categorie_actif'),
      },
      revenus_passifs: {
        cle: 'id',
        index: nonUniques('cree_le', 'est_exemple', 'est_formation', 'reference_flux', 'date_flux', 'code_plan', 'type_flux'),
      },
    });
    // Clés primaires portées par les lignes : aucune auto-incrémentée.
    expect(base.tables.every((t) => !t.schema.primKey.auto)).toBe(true);
  });

  it("une colonne déjà indexée n'est pas déclarée deux fois", () => {
    const m = { ...module1, table: 'essai', colonnes: ['id', 'cree_le', 'code_plan', 'code_plan', 'statut', 'date_cible'] };
    expect(schemaBase([m]).essai).toBe('id, cree_le, est_exemple, est_formation, code_plan');
  });
});
