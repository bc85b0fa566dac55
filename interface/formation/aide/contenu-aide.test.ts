import { describe, expect, it } from 'vitest';
import { MODULES } from '../../modules/registre';
import { module1 } from '../../modules/module1';
import { module5 } from '../../modules/module5';
import { champsAGuider, documentAide, ongletsAide } from './contenu-aide';

describe("contenu de l'aide", () => {
  it('onglets : prise en main puis un par module, nom court sinon nom', () => {
    const modules = [...MODULES.slice(0, 4), { ...module5, nomCourt: '' }];
    expect(ongletsAide(MODULES).map((o) => o.libelle)).toEqual(['Prise en main', ...MODULES.map((m) => m.nomCourt)]);
    expect(ongletsAide(MODULES)[5]!.libelle).toBe('Revenus & Budget');
    expect(ongletsAide(modules)[5]!.libelle).toBe(module5.nom);
  });

  it('champs à renseigner et document', () => {
    expect(champsAGuider(module1)).toBe(
      'Code plan, Intitulé du plan, Statut pro, Horizon visé, Date cible, Rente visée, Capital cible, Déjà constitué, Statut plan',
    );
    expect(documentAide(module5)).toBe('Bilan prévisionnel rente et budget retraite A4');
    const sansObligatoire = { ...module1, champs: module1.champs.map(({ obligatoire: _o, ...c }) => c), documents: [] };
    expect(champsAGuider(sansObligatoire)).toBe(module1.champs.slice(0, 4).map((c) => c.libelle).join(', '));
    expect(documentAide(sansObligatoire)).toBe('Document A4');
  });
});
