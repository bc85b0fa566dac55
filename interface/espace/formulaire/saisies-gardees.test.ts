// Modifications gardées au verrouillage : une par compte, module et mode, rendue à son seul auteur.
import { describe, expect, it } from 'vitest';
import { garderSaisie, reprendreSaisie, type SaisieGardee } from './saisies-gardees';

const saisie = (intitule: string): SaisieGardee => ({
  id: 'f1',
  valeurs: { id: 'f1', intitule_plan: intitule },
  ficheDeBase: null,
  versionBase: 1,
});

describe('saisies gardées', () => {
  it('rendues une seule fois, au même compte, pour le même module et le même mode', () => {
    garderSaisie('a', 'module1', false, saisie('réel'));
    garderSaisie('a', 'module1', true, saisie('formation'));
    garderSaisie('a', 'module2', false, saisie('autre module'));
    const cas: [string, string, boolean, string | null][] = [
      ['b', 'module1', false, null],
      ['a', 'module3', false, null],
      ['a', 'module1', true, 'formation'],
      ['a', 'module1', false, 'réel'],
      ['a', 'module1', false, null],
      ['a', 'module2', false, 'autre module'],
    ];
    for (const [compte, module, formation, attendu] of cas) {
      expect(reprendreSaisie(compte, module, formation)?.valeurs.intitule_plan ?? null, `${compte} ${module} ${formation}`).toBe(attendu);
    }
  });
});
