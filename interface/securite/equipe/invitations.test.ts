import { describe, expect, it } from 'vitest';
import {
  ajouterInvitation,
  creerInvitation,
  fusionnerInvitationsRecues,
  genererCodeInvitation,
  lienInvitation,
  messageInvitation,
  validerInvitation,
  type Invitation,
} from './invitations';

const T0 = Date.UTC(2026, 11, 14, 9, 0, 0);
const compte = { id: 'c1', identifiant: 'awa', nom_complet: 'Awa Traoré', telephone_whatsapp: '+242 06 000' };
const inv = (champs: Partial<Invitation> = {}) => ({ ...creerInvitation(compte, 'http://192.168.1.5:47820/', T0, '042917'), ...champs });

describe('code d’invitation', () => {
  it.each([
    ['zéro complété', [7], '000007'],
    ['plus grand code', [999999], '999999'],
    ['modulo 10^6', [4293999999], '999999'],
    ['tirage au-delà du dernier multiple : refait', [4294000000, 4294967295, 123], '000123'],
  ])('%s', (_nom, tirages, attendu) => {
    const file = [...tirages];
    expect(genererCodeInvitation(() => file.shift()!)).toBe(attendu);
  });

  it('tire du générateur sûr six chiffres', () => {
    for (let i = 0; i < 50; i++) expect(genererCodeInvitation()).toMatch(/^\d{6}$/);
  });
});

describe('invitation', () => {
  it('lien sans « / » final en double, expiration 15 minutes, statut active', () => {
    const i = inv();
    expect(i.lien_local).toBe('http://192.168.1.5:47820/rejoindre-equipe?invite=042917');
    expect(lienInvitation('http://h//', '1')).toBe('http://h/rejoindre-equipe?invite=1');
    expect(i.expire_le_ms - T0).toBe(900000);
    expect(i.expire_le).toBe(new Date(T0 + 900000).toISOString());
    expect(i.statut).toBe('active');
  });

  it.each([
    ['à 15 min exactement : valide', {}, T0 + 900000, '042917', { valide: true, raison: '' }],
    ['15 min et 1 ms : expirée', {}, T0 + 900001, '042917', { valide: false, raison: 'Cette invitation de 15 minutes a expiré. Demandez-en une nouvelle au propriétaire.' }],
    ['code saisi avec des blancs', {}, T0, ' 042917 ', { valide: true, raison: '' }],
    ['mauvais code', {}, T0, '042918', { valide: false, raison: "Code d'invitation incorrect." }],
    ['annulée avant tout', { statut: 'annulee' }, T0 + 10 ** 9, 'x', { valide: false, raison: 'Cette invitation a été annulée.' }],
    ['consommée avant l’expiration', { statut: 'consommee' }, T0 + 10 ** 9, 'x', { valide: false, raison: 'Cette invitation a déjà été utilisée.' }],
    ['date d’expiration illisible : expirée', { expire_le_ms: Number.NaN, expire_le: 'jamais' }, T0, '042917', { valide: false, raison: 'Cette invitation de 15 minutes a expiré. Demandez-en une nouvelle au propriétaire.' }],
  ])('%s', (_nom, champs, maintenant, code, attendu) => {
    expect(validerInvitation(inv(champs as Partial<Invitation>), code, maintenant)).toEqual(attendu);
  });

  it('la 31e invitation fait sortir la plus ancienne', () => {
    let liste: Invitation[] = [];
    for (let n = 0; n < 31; n++) liste = ajouterInvitation(liste, inv({ code: String(n).padStart(6, '0') }));
    expect(liste).toHaveLength(30);
    expect(liste[0]!.code).toBe('000030');
    expect(liste.at(-1)!.code).toBe('000001');
  });
});

describe('message d’invitation', () => {
  it('dix-huit lignes, heure locale d’expiration, Wi-Fi par défaut', () => {
    const i = inv();
    const fin = new Date(i.expire_le_ms);
    const hhmm = `${String(fin.getHours()).padStart(2, '0')}:${String(fin.getMinutes()).padStart(2, '0')}`;
    const lignes = messageInvitation('NAKORI Velorane', i, '', 'Kofi Mensah').split('\n');
    expect(lignes).toHaveLength(18);
    expect(lignes[2]).toBe('Bonjour *Awa Traoré*,');
    expect(lignes[7]).toBe("Connectez votre appareil à le réseau Wi-Fi de l'équipe. L'appareil maître doit être allumé et le partage local actif.");
    expect(lignes[10]).toBe(i.lien_local);
    expect(lignes[11]).toBe("Code d'invitation : *042917*");
    expect(lignes[12]).toBe(`Valable jusqu'à *${hhmm}*, soit 15 minutes après sa génération.`);
    expect(lignes[15]).toContain('votre identifiant *awa*');
    expect(lignes[17]).toBe('Si votre invitation a expiré, demandez-en une nouvelle à Kofi Mensah.');
    expect(messageInvitation('X', i, 'Wi-Fi Équipe', 'K').split('\n')[7]).toMatch(/^Connectez votre appareil à Wi-Fi Équipe\./);
  });
});

describe('invitations renvoyées par le serveur local', () => {
  const autre = (statut: string) => inv({ code: '555000', cree_le: new Date(T0 + 60000).toISOString(), statut });
  it.each([
    // [statut ici, statut reçu, statut gardé]
    ['active', 'reservee', 'reservee'],
    ['active', 'consommee', 'consommee'],
    ['reservee', 'expiree', 'expiree'],
    ['consommee', 'reservee', 'consommee'],
    ['annulee', 'consommee', 'annulee'],
    ['reservee', 'active', 'reservee'],
  ])('%s ici, %s reçu : %s', (ici, recu, garde) => {
    const [r] = fusionnerInvitationsRecues([inv({ statut: ici })], [inv({ statut: recu })]);
    expect(r?.statut).toBe(garde);
  });

  it('une invitation créée ici mais pas encore publiée reste ; une invitation inconnue ici ne revient pas', () => {
    const neuve = autre('active');
    const inconnue = inv({ code: '999999', statut: 'consommee' });
    const r = fusionnerInvitationsRecues([neuve, inv({ statut: 'active' })], [inv({ statut: 'reservee' }), inconnue]);
    expect(r.map((i) => [i.code, i.statut])).toEqual([
      ['555000', 'active'],
      ['042917', 'reservee'],
    ]);
  });

  it('même code, autre création : statut non repris', () => {
    const [r] = fusionnerInvitationsRecues([inv({ statut: 'active' })], [inv({ cree_le: new Date(T0 - 1).toISOString(), statut: 'consommee' })]);
    expect(r?.statut).toBe('active');
  });
});
