import { describe, expect, it, vi } from 'vitest';
import { BASE_LIEN, saisieCollaborateur } from './essais-equipe';
import { verifierEmpreinte } from '../securite/empreinte';
import { base } from '../stockage/base';
import { baseNeuveParTest, journalOrdonne } from '../stockage/test-outils';
import {
  basculerActif,
  creerCollaborateur,
  lireComptes,
  lireInvitations,
  MESSAGE_CODE_INTROUVABLE,
  MESSAGE_CODE_INVALIDE,
  MESSAGE_IDENTIFIANT_EXISTANT,
  MESSAGE_SAISIE_INCOMPLETE,
  verifierCode,
} from './operations-equipe';

vi.mock('../securite/empreinte', async (o) => (await import('../securite/essais-empreinte')).empreinteRapide(o));

baseNeuveParTest();


describe('création d’un collaborateur', () => {
  it('identifiant en minuscules, un sel et deux empreintes, premier accès, invitation et journal', async () => {
    const r = await creerCollaborateur(saisieCollaborateur(), 'patron', BASE_LIEN);
    if (!r.ok) throw new Error(r.message);
    const [c] = await lireComptes();
    expect(c).toMatchObject({ identifiant: 'awa', nom_affiche: 'awa', nom_complet: 'Awa Traoré', role: 'operateur', actif: true, premier_acces: true, telephone_whatsapp: '+242 06 111' });
    expect(await verifierEmpreinte('246810', c!.sel_hex, c!.pin_hash_hex)).toBe(true);
    expect(await verifierEmpreinte('secret1', c!.sel_hex, c!.mot_de_passe_hash_hex!)).toBe(true);
    expect(c!.pin_hash_hex).not.toBe(c!.mot_de_passe_hash_hex);
    const [inv] = await lireInvitations();
    expect(inv).toMatchObject({ code: r.invitation.code, collaborateur_id: c!.id, statut: 'active', lien_local: `${BASE_LIEN}/rejoindre-equipe?invite=${r.invitation.code}` });
    expect((await journalOrdonne()).map((e) => [e.utilisateur, e.action, e.cible, e.details])).toEqual([['patron', 'AJOUT_COLLABORATEUR', 'awa', 'operateur']]);
  });

  it.each([
    ['mot de passe de 5 caractères', { motDePasse: '12345' }, MESSAGE_SAISIE_INCOMPLETE],
    ['PIN de 5 chiffres', { pin: '12345' }, MESSAGE_SAISIE_INCOMPLETE],
    ['nom blanc', { nomComplet: '  ' }, MESSAGE_SAISIE_INCOMPLETE],
    ['« Awa » quand « awa » existe', { identifiant: 'AWA' }, MESSAGE_IDENTIFIANT_EXISTANT],
  ])('refus : %s, rien d’écrit', async (_nom, champs, message) => {
    await creerCollaborateur(saisieCollaborateur({ identifiant: 'awa' }), 'patron', BASE_LIEN);
    const avant = { comptes: await base.comptes.count(), journal: (await journalOrdonne()).length, inv: (await lireInvitations()).length };
    expect(await creerCollaborateur(saisieCollaborateur(champs), 'patron', BASE_LIEN)).toEqual({ ok: false, message });
    expect({ comptes: await base.comptes.count(), journal: (await journalOrdonne()).length, inv: (await lireInvitations()).length }).toEqual(avant);
  });
});

describe('révocation et vérification d’un code', () => {
  it('révoquer puis réactiver ; le propriétaire ne se révoque pas', async () => {
    const r = await creerCollaborateur(saisieCollaborateur(), 'patron', BASE_LIEN);
    if (!r.ok) throw new Error();
    await base.comptes.put({ id: 'p', identifiant: 'Patron', role: 'proprietaire', actif: true } as never);
    expect(await basculerActif(r.compte.id, 'patron')).toEqual({ ok: true, message: 'Accès de awa révoqué immédiatement.' });
    expect((await base.comptes.get(r.compte.id))?.actif).toBe(false);
    expect(await basculerActif(r.compte.id, 'patron')).toEqual({ ok: true, message: 'Compte awa réactivé.' });
    expect((await basculerActif('p', 'patron')).ok).toBe(false);
    expect((await journalOrdonne()).slice(1).map((e) => e.action)).toEqual(['REVOCATION_COLLAB', 'REACTIVATION_COLLAB']);
  });

  it('code : forme, inconnu, validé une fois puis « déjà utilisée »', async () => {
    const r = await creerCollaborateur(saisieCollaborateur(), 'patron', BASE_LIEN);
    if (!r.ok) throw new Error();
    const code = r.invitation.code;
    expect(await verifierCode('12a')).toEqual({ ok: false, message: MESSAGE_CODE_INVALIDE });
    expect(await verifierCode(code === '000000' ? '000001' : '000000')).toEqual({ ok: false, message: MESSAGE_CODE_INTROUVABLE });
    expect(await verifierCode(` ${code} `)).toEqual({
      ok: true,
      message: `Invitation ${code} vérifiée et validée pour Awa Traoré (awa). Ce collaborateur peut se connecter.`,
    });
    expect(await verifierCode(code)).toEqual({ ok: false, message: 'Cette invitation a déjà été utilisée.' });
    expect((await journalOrdonne()).at(-1)).toMatchObject({ utilisateur: 'awa', action: 'INVITATION_VALIDEE', cible: code, details: '15min_ok' });
  });
});
