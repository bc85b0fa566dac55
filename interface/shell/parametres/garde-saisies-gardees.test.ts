// Saisies gardées en mémoire pendant un verrouillage (fiche ou identité) : la page qui se recharge
// ou se ferme demande confirmation tant qu'il en reste une.
import { describe, expect, it, vi } from 'vitest';
import { garderSaisie, reprendreSaisie } from '../../espace/formulaire/saisies-gardees';
import { structureParDefaut } from '../../identite/structure';
import { champsIdentite, garderBrouillonIdentite, reprendreBrouillonIdentite } from './brouillon-identite';

const saisie = { id: 'f1', valeurs: { id: 'f1', intitule_plan: 'gardée' }, ficheDeBase: null, versionBase: 1 };

describe('page quittée pendant qu’une saisie est gardée', () => {
  const quitter = () => {
    const e = new Event('beforeunload', { cancelable: true });
    // l'événement de Node n'a pas la valeur de retour écrivable du navigateur
    Object.defineProperty(e, 'returnValue', { value: true, writable: true });
    window.dispatchEvent(e);
    return e.defaultPrevented;
  };

  it('demande confirmation tant qu’une saisie (fiche ou identité) attend, plus après', () => {
    vi.stubGlobal('window', new EventTarget());
    try {
      expect(quitter()).toBe(false);
      garderSaisie('a', 'module1', false, saisie);
      garderBrouillonIdentite('b', { ...champsIdentite(structureParDefaut()), villeSignature: 'Lomé' });
      expect(quitter()).toBe(true);
      reprendreSaisie('a', 'module1', false);
      expect(quitter(), 'l’identité attend encore').toBe(true);
      reprendreBrouillonIdentite('b');
      expect(quitter()).toBe(false);
      garderSaisie('a', 'module2', false, saisie);
      expect(quitter()).toBe(true);
      reprendreSaisie('a', 'module2', false);
      expect(quitter()).toBe(false);
    } finally {
      vi.unstubAllGlobals();
    }
  });
});
