import { describe, expect, it, vi } from 'vitest';
import { basculerActif, creerCollaborateur, lireInvitations, type SaisieCollaborateur } from '../../equipe/operations-equipe';
import type { Compte } from '../../securite/compte';
import { base } from '../../stockage/base';
import { baseNeuveParTest } from '../../stockage/test-outils';
import { rangerComptesRecus, rangerInvitationsRecues } from './rangement-comptes';

// dérivations rapides : la vraie dérivation est éprouvée ailleurs
vi.mock('../../securite/empreinte', async (original) => {
  const m = await original<typeof import('../../securite/empreinte')>();
  return {
    ...m,
    deriverEmpreinte: (s: string, sel: string) => m.deriverEmpreinte(s, sel, 10),
    verifierEmpreinte: (s: string, sel: string, e: string) => m.verifierEmpreinte(s, sel, e, 10),
  };
});

baseNeuveParTest();

const saisie = (champs: Partial<SaisieCollaborateur> = {}): SaisieCollaborateur => ({
  nomComplet: ' Awa Traoré ',
  identifiant: ' Awa ',
  motDePasse: 'secret1',
  pin: '246810',
  role: 'operateur',
  whatsapp: '',
  ...champs,
});
const BASE = 'http://192.168.1.5:47820';

describe('comptes reçus du serveur local', () => {
  it('seuls les champs de la première connexion arrivent ; révocation, rôle et reste tiennent ; rien n’est créé', async () => {
    const r = await creerCollaborateur(saisie(), 'patron', BASE);
    if (!r.ok) throw new Error();
    await basculerActif(r.compte.id, 'patron');
    const revoque = await base.comptes.get(r.compte.id);
    // copie du serveur prise avant la révocation, après la première connexion
    const recu: Compte = {
      ...r.compte,
      actif: true,
      role: 'gestionnaire',
      nom_complet: 'Autre nom',
      premier_acces: false,
      sel_hex: 'cd'.repeat(16),
      pin_hash_hex: 'ef'.repeat(32),
      mot_de_passe_hash_hex: 'ab'.repeat(32),
    };
    await rangerComptesRecus([recu, { id: 'intrus', identifiant: 'x', role: 'operateur', actif: true }, { id: 'p2', role: 'proprietaire' }, null, { id: '' }]);
    expect(await base.comptes.get(r.compte.id)).toEqual({
      ...revoque,
      premier_acces: false,
      sel_hex: 'cd'.repeat(16),
      pin_hash_hex: 'ef'.repeat(32),
      mot_de_passe_hash_hex: 'ab'.repeat(32),
    });
    expect((await base.comptes.get(r.compte.id))?.actif).toBe(false);
    expect(await base.comptes.get('intrus')).toBeUndefined();
    expect(await base.comptes.get('p2')).toBeUndefined();
  });
});

describe('invitations renvoyées par le serveur local', () => {
  it('une invitation créée ici après l’instantané reste ; le statut posé là-bas est repris', async () => {
    const r1 = await creerCollaborateur(saisie(), 'patron', BASE);
    const r2 = await creerCollaborateur(saisie({ identifiant: 'moussa', nomComplet: 'Moussa' }), 'patron', BASE);
    if (!r1.ok || !r2.ok) throw new Error('création');
    const [neuve, publiee] = await lireInvitations();
    // le serveur ne connaît que l'invitation publiée, réservée depuis
    await rangerInvitationsRecues([{ ...publiee!, statut: 'reservee' }]);
    expect((await lireInvitations()).map((i) => [i.code, i.statut])).toEqual([
      [neuve!.code, 'active'],
      [publiee!.code, 'reservee'],
    ]);
  });
});
