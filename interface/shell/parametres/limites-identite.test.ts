// Textes de l'identité bornés : refusés à l'enregistrement et à la mise en route, rien d'écrit.
import { beforeEach, describe, expect, it } from 'vitest';
import { base } from '../../stockage/base';
import { creerProprietaire, ErreurCreation } from '../connexion/creation-proprietaire';
import { enregistrerIdentite } from './identite';
import { structureParDefaut } from '../../identite/structure';
import { lireStructure } from '../../identite/structure-stockage';

beforeEach(async () => {
  await base.delete({ disableAutoOpen: false });
});

const tropLong = (libelle: string, max: number, n: number) =>
  `Le champ « ${libelle} » est limité à ${max} caractères (${n} saisis) : raccourcissez-le`;

describe('identité de l’entreprise aux paramètres', () => {
  it.each([
    ['nom de 5000', { nomOrganisme: 'N'.repeat(5000) }, tropLong('Entreprise', 80, 5000)],
    ['nom de 81', { nomOrganisme: 'N'.repeat(81) }, tropLong('Entreprise', 80, 81)],
    ['ville de 81', { villeSignature: 'V'.repeat(81) }, tropLong('Ville signature', 80, 81)],
    ['mentions de 401', { mentionsDroite: 'M'.repeat(401) }, tropLong('Mentions en-tête A4', 400, 401)],
  ])('%s : refusée, champ et limite nommés, rien d’écrit', async (_nom, changement, message) => {
    await expect(enregistrerIdentite({ ...structureParDefaut(), ...changement }, 'Admin')).rejects.toThrow(message);
    expect(await lireStructure()).toEqual(structureParDefaut());
    expect(await base.journal.count()).toBe(0);
  });

  it('un nom de 80 caractères est enregistré', async () => {
    const s = { ...structureParDefaut(), nomOrganisme: 'é'.repeat(80) };
    await enregistrerIdentite(s, 'Admin');
    expect((await lireStructure()).nomOrganisme).toBe(s.nomOrganisme);
  });
});

describe('mise en route', () => {
  it('un nom de structure trop long est refusé avant de créer le compte', async () => {
    const s = { ...structureParDefaut(), nomOrganisme: 'S'.repeat(200) };
    const essai = creerProprietaire('patron', '123456', s);
    await expect(essai).rejects.toBeInstanceOf(ErreurCreation);
    await expect(essai).rejects.toThrow(`${tropLong('Nom de votre structure', 80, 200)}.`);
    expect(await base.comptes.count()).toBe(0);
  });
});
