import { beforeEach, describe, expect, it } from 'vitest';
import { base } from '../stockage/base';
import { structureParDefaut } from './structure';
import { enregistrerStructure, lireStructure } from './structure-stockage';

beforeEach(async () => {
  await base.delete({ disableAutoOpen: false });
});

describe('identité dans la base locale', () => {
  it('sans ligne stockée : les défauts', async () => {
    expect(await lireStructure()).toEqual(structureParDefaut());
  });

  it('ligne partielle : recouvre les défauts', async () => {
    await base.parametres.put({ cle: 'structure', valeur: { nomOrganisme: 'Famille Okemba' } });
    const s = await lireStructure();
    expect(s.nomOrganisme).toBe('Famille Okemba');
    expect(s.signataireFonction).toBe('Le Responsable');
  });

  it('l’écriture remplace tout l’objet sous la ligne « structure »', async () => {
    await base.parametres.put({ cle: 'structure', valeur: { nomOrganisme: 'Ancien', ancienChamp: 1 } });
    const nouvelle = { ...structureParDefaut(), nomOrganisme: 'Nouveau', villeSignature: 'Pointe-Noire' };
    await enregistrerStructure(nouvelle);
    expect((await base.parametres.get('structure'))?.valeur).toEqual(nouvelle);
    expect(await lireStructure()).toEqual(nouvelle);
  });
});
