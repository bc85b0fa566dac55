import { describe, expect, it } from 'vitest';
import { droitsDuRole, libelleRole, roleEffectif } from './roles';

const AUCUN = {
  peutEcrire: false,
  peutSupprimer: false,
  peutGererEquipe: false,
  peutGererParametres: false,
  peutVoirAudit: false,
};

describe('droitsDuRole et libelleRole', () => {
  it.each([
    ['proprietaire', 'Propriétaire', [true, true, true, true, true]],
    ['gestionnaire', 'Gestionnaire', [true, true, false, false, true]],
    ['operateur', 'Opérateur', [true, false, false, false, false]],
    ['lecteur', 'Lecteur', [false, false, false, false, false]],
  ])('%s', (role, libelle, [ecrire, supprimer, equipe, parametres, audit]) => {
    expect(droitsDuRole(role)).toEqual({
      peutEcrire: ecrire,
      peutSupprimer: supprimer,
      peutGererEquipe: equipe,
      peutGererParametres: parametres,
      peutVoirAudit: audit,
    });
    expect(libelleRole(role)).toBe(libelle);
  });

  // Valeurs inattendues, y compris des noms de propriétés héritées d'Object.
  it.each(['', 'admin', 'Proprietaire', ' proprietaire', 'constructor', '__proto__', 'toString', undefined, null, 3])(
    'rôle inconnu %j : aucun droit, « Lecteur »',
    (role) => {
      expect(droitsDuRole(role)).toEqual(AUCUN);
      expect(libelleRole(role)).toBe('Lecteur');
      expect(roleEffectif(role)).toBe('lecteur');
    },
  );

  it('modifier les droits reçus ne change pas ceux du rôle', () => {
    const droits = droitsDuRole('lecteur');
    droits.peutSupprimer = true;
    expect(droitsDuRole('lecteur').peutSupprimer).toBe(false);
  });
});
