import { beforeEach, describe, expect, it } from 'vitest';
import { StockageMemoire } from '../documents/stockage-memoire';
import type { Compte } from '../securite/compte';
import { moduleParId } from '../modules/registre';
import { base } from '../stockage/base';
import { genererExemples } from '../stockage/exemples';
import { SANS_SECONDAIRE } from './branche-secondaire';
import { CLE_SESSION, RAISON_DEMARRAGE } from './session';
import { demarrerInterface } from './demarrage';
import { structureParDefaut } from './structure';

const compte = (id: string, actif = true): Compte => ({
  id,
  identifiant: id,
  nom_affiche: id,
  nom_complet: id,
  role: 'proprietaire',
  sel_hex: '00'.repeat(16),
  pin_hash_hex: '00'.repeat(32),
  actif,
  cree_le: '2025-01-01T00:00:00.000Z',
});

const demarrer = (marqueur?: string) => {
  const s = new StockageMemoire();
  if (marqueur) s.setItem(CLE_SESSION, marqueur);
  return demarrerInterface({ secondaire: SANS_SECONDAIRE, stockageSession: s });
};

beforeEach(async () => {
  await base.delete({ disableAutoOpen: false });
});

describe('démarrage', () => {
  it('base vide : aucun compte, ni verrou ni session ; identité par défaut ; comptes à zéro', async () => {
    const e = await demarrer('quelconque');
    expect(e).toMatchObject({ estSecondaire: false, comptes: [], compte: null, verrouille: false, invitations: [] });
    expect(e.structure).toEqual(structureParDefaut());
    expect(e.nombres).toEqual({ module1: 0, module2: 0, module3: 0, module4: 0, module5: 0 });
  });

  it.each<[string, string | undefined, string | null]>([
    ['marqueur d’un compte actif : session rouverte', 'a', 'a'],
    ['sans marqueur : verrouillé', undefined, null],
    ['marqueur d’un compte révoqué : verrouillé', 'r', null],
    ['marqueur inconnu : verrouillé', 'zz', null],
  ])('%s', async (_, marqueur, ouvert) => {
    await base.comptes.bulkAdd([{ ...compte('a') }, { ...compte('r', false) }]);
    const e = await demarrer(marqueur);
    expect(e.compte?.id ?? null).toBe(ouvert);
    expect(e.verrouille).toBe(ouvert === null);
    expect(e.raisonVerrou).toBe(ouvert === null ? RAISON_DEMARRAGE : '');
  });

  it('identité stockée, invitations et comptes de fiches hors formation', async () => {
    await base.parametres.put({ cle: 'structure', valeur: { nomOrganisme: 'Famille Okemba' } });
    await base.meta.put({ cle: 'invitations_equipe', valeur: [{ code: '123456' }] });
    await genererExemples('test');
    await base.tableFiches(moduleParId('module2').table).put({
      id: 'f1', op_uuid: 'o', version_enregistrement: 1, cree_le: '', modifie_le: '', est_formation: true,
    });
    const e = await demarrer();
    expect(e.structure.nomOrganisme).toBe('Famille Okemba');
    expect(e.structure.villeSignature).toBe('Brazzaville');
    expect(e.invitations).toEqual([{ code: '123456' }]);
    expect(e.nombres).toEqual({ module1: 3, module2: 3, module3: 3, module4: 3, module5: 3 });
  });

  it('appareil secondaire : s’arrête après la détection', async () => {
    const e = await demarrerInterface({
      secondaire: { ...SANS_SECONDAIRE, demarrer: async () => ({ estSecondaire: true, session: null, message: 'Session expirée.' }) },
      stockageSession: null,
    });
    expect(e).toMatchObject({ estSecondaire: true, compte: null, messageSecondaire: 'Session expirée.', nombres: {} });
  });
});
