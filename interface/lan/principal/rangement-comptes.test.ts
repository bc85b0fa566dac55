import { describe, expect, it, vi } from 'vitest';
import { BASE_LIEN, saisieCollaborateur } from '../../equipe/essais-equipe';
import { basculerActif, creerCollaborateur, lireInvitations } from '../../equipe/operations-equipe';
import type { Compte } from '../../securite/compte';
import { base } from '../../stockage/base';
import { baseNeuveParTest } from '../../stockage/test-outils';
import { rangerComptesRecus, rangerInvitationsRecues } from './rangement-comptes';

vi.mock('../../securite/empreinte', async (o) => (await import('../../securite/essais-empreinte')).empreinteRapide(o));

baseNeuveParTest();


describe('comptes reçus du serveur local', () => {
  it('seuls les champs de la première connexion arrivent ; révocation, rôle et reste tiennent ; rien n’est créé', async () => {
    const r = await creerCollaborateur(saisieCollaborateur(), 'patron', BASE_LIEN);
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
    const r1 = await creerCollaborateur(saisieCollaborateur(), 'patron', BASE_LIEN);
    const r2 = await creerCollaborateur(saisieCollaborateur({ identifiant: 'moussa', nomComplet: 'Moussa' }), 'patron', BASE_LIEN);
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
