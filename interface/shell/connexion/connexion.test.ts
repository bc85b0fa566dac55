import { beforeAll, describe, expect, it } from 'vitest';
import type { Compte } from '../../securite/compte';
import { deriverEmpreinte } from '../../securite/empreinte';
import { champCompte, statutPin, verifierConnexion } from './connexion';

// Itérations réduites : seule la comparaison des empreintes est en jeu ici.
const deriver = (secret: string, sel: string) => deriverEmpreinte(secret, sel, 1000);

const compte = async (id: string, identifiant: string, pin: string, extra: Partial<Compte> = {}): Promise<Compte> => {
  const sel_hex = id.padEnd(32, '0').slice(0, 32).replace(/[^0-9a-f]/g, 'a');
  return {
    id,
    identifiant,
    nom_affiche: identifiant,
    nom_complet: `Nom ${identifiant}`,
    role: 'operateur',
    sel_hex,
    pin_hash_hex: await deriver(pin, sel_hex),
    actif: true,
    cree_le: '2025-01-01T00:00:00.000Z',
    ...extra,
  };
};

let comptes: Compte[];
beforeAll(async () => {
  comptes = [
    await compte('c3', 'awa', '333333'),
    await compte('a1', 'Admin', '012345', { role: 'proprietaire' }),
    await compte('b2', 'revoque', '222222', { actif: false }),
  ];
});

describe('contrôles de la connexion', () => {
  it.each([
    ['  ', '012345', 'Sélectionnez ou saisissez votre identifiant.'],
    ['admin', '01234', 'Saisissez votre code PIN personnel à 6 chiffres.'],
    ['admin', '', 'Saisissez votre code PIN personnel à 6 chiffres.'],
    ['inconnu', '012345', 'Identifiant introuvable sur cet appareil.'],
    // compte révoqué refusé avant le contrôle du PIN, même avec le bon
    ['revoque', '222222', 'Ce compte a été révoqué par le Propriétaire.'],
    ['REVOQUE', '000000', 'Ce compte a été révoqué par le Propriétaire.'],
    ['admin', '543210', 'Code PIN incorrect. Veuillez réessayer.'],
  ])('« %s » / « %s » → %s', async (saisie, pin, message) => {
    const r = await verifierConnexion(saisie, pin, comptes, deriver);
    expect(r).toMatchObject({ ok: false, message });
    if (!r.ok) expect(r.viderPin).toBe(message.startsWith('Code PIN incorrect'));
  });

  it.each([
    [' admin ', 'a1'],
    ['ADMIN', 'a1'],
    ['AWA', 'c3'],
  ])('« %s » trouve son compte sans égard à la casse', async (saisie, id) => {
    const r = await verifierConnexion(saisie, id === 'a1' ? '012345' : '333333', comptes, deriver);
    expect(r.ok && r.compte.id).toBe(id);
  });

  it('le PIN à zéro initial est comparé tel que tapé', async () => {
    expect((await verifierConnexion('admin', '12345' + '0', comptes, deriver)).ok).toBe(false);
    expect((await verifierConnexion('admin', '012345', comptes, deriver)).ok).toBe(true);
  });
});

describe('champ « Compte »', () => {
  it('plusieurs comptes actifs : liste par id croissant, le premier actif choisi', () => {
    const c = champCompte(comptes);
    expect(c.liste).toBe(true);
    expect(c.options.map((x) => x.id)).toEqual(['a1', 'c3']);
    expect(c.initial).toBe('Admin');
  });
  it('un seul compte actif : champ libre pré-rempli', () => {
    const c = champCompte(comptes.filter((x) => x.id !== 'c3'));
    expect(c).toMatchObject({ liste: false, initial: 'Admin' });
  });
  it('aucun actif : l’identifiant du premier compte', () => {
    expect(champCompte(comptes.map((x) => ({ ...x, actif: false }))).initial).toBe('Admin');
  });
});

describe('statut du PIN', () => {
  it.each([
    [0, false, 'Saisissez vos 6 chiffres'],
    [1, false, '1 / 6 chiffres saisis'],
    [5, false, '5 / 6 chiffres saisis'],
    [6, false, 'PIN complet — prêt à déverrouiller'],
    [6, true, 'Vérification sécurisée…'],
  ])('%i chiffres, vérification %s → %s', (n, enCours, texte) => {
    expect(statutPin(n, enCours)).toBe(texte);
  });
});
