// Jeton d'appareil : gardé par identifiant dans le stockage local, présenté puis renouvelé à la connexion.
import { describe, expect, it, vi } from 'vitest';
import { StockageMemoire } from '../../stockage/cle-valeur-memoire';
import { CLE_JETON, connecterCollaborateur, definirRecuperer, lireSelWifi, type Identifiants } from './client-wifi';
import { CLE_JETONS_APPAREIL, JETONS_APPAREIL_MAX, lireJetonAppareil, lireSelGarde, retenirJetonAppareil } from './jetons-appareil';

// dérivations rapides : la vraie dérivation est éprouvée ailleurs
vi.mock('../../securite/empreinte', async (original) => {
  const m = await original<typeof import('../../securite/empreinte')>();
  return { ...m, deriverEmpreinte: (s: string, sel: string) => m.deriverEmpreinte(s, sel, 10) };
});

const jeton = (c: string) => c.repeat(64);

describe('jetons d’appareil dans le stockage local', () => {
  it('un jeton par identifiant (casse et espaces ignorés) ; le plus ancien part au-delà de la borne', () => {
    const s = new StockageMemoire();
    retenirJetonAppareil(s, ' Ali ', jeton('a'));
    retenirJetonAppareil(s, 'awa', jeton('b'));
    retenirJetonAppareil(s, 'ali', jeton('c'));
    expect(lireJetonAppareil(s, 'ALI')).toBe(jeton('c'));
    expect(lireJetonAppareil(s, 'awa')).toBe(jeton('b'));
    expect(lireJetonAppareil(s, 'kofi')).toBe('');
    for (let i = 0; i < JETONS_APPAREIL_MAX; i++) retenirJetonAppareil(s, `c${i}`, jeton('d'));
    expect(lireJetonAppareil(s, 'awa')).toBe('');
    expect(lireJetonAppareil(s, 'ali')).toBe(''); // même l’identifiant mis à jour plus tôt
    expect(lireJetonAppareil(s, `c${JETONS_APPAREIL_MAX - 1}`)).toBe(jeton('d'));
    expect(JSON.parse(s.getItem(CLE_JETONS_APPAREIL) ?? '[]')).toHaveLength(JETONS_APPAREIL_MAX);
  });

  it.each([
    ['illisible', '{tronqué'],
    ['objet', JSON.stringify({ ali: jeton('a') })],
    ['jeton d’une autre forme', JSON.stringify([{ identifiant: 'ali', jeton: 'A'.repeat(64) }])],
    ['identifiant absent', JSON.stringify([{ jeton: jeton('a') }])],
  ])('valeur abîmée (%s) : aucun jeton, et le suivant s’enregistre', (_cas, valeur) => {
    const s = new StockageMemoire();
    s.setItem(CLE_JETONS_APPAREIL, valeur);
    expect(lireJetonAppareil(s, 'ali')).toBe('');
    retenirJetonAppareil(s, 'ali', jeton('e'));
    expect(lireJetonAppareil(s, 'ali')).toBe(jeton('e'));
  });

  it('un jeton reçu d’une autre forme, ou un stockage plein, n’abîme rien', () => {
    const s = new StockageMemoire();
    retenirJetonAppareil(s, 'ali', jeton('a'));
    for (const recu of [undefined, '', 'court', jeton('A'), 42]) retenirJetonAppareil(s, 'ali', recu);
    expect(lireJetonAppareil(s, 'ali')).toBe(jeton('a'));
    s.plein = true;
    expect(() => retenirJetonAppareil(s, 'ali', jeton('f'))).not.toThrow();
    expect(lireJetonAppareil(s, 'ali')).toBe(jeton('a'));
  });
});

describe('connexion avec le jeton d’appareil', () => {
  const identifiants = (identifiant: string): Identifiants => ({
    identifiant,
    sel: '00ff',
    pin: '135790',
    motDePasse: '',
    codeInvite: '',
    nouveauPin: '',
    nouveauMotDePasse: '',
    libelle: 'Téléphone / Tablette Android',
  });
  /** Appareil maître simulé : rend les corps reçus ; répond `reponse`. */
  function maitre(reponse: { statut: number; corps: unknown }) {
    const recus: Record<string, unknown>[] = [];
    definirRecuperer(async (_url, init) => {
      recus.push(JSON.parse(String(init?.body)) as Record<string, unknown>);
      return new Response(JSON.stringify(reponse.corps), { status: reponse.statut });
    });
    return recus;
  }

  it('présenté pour son identifiant seulement, remplacé par celui de la réponse ; jamais le jeton de session', async () => {
    const local = new StockageMemoire();
    const session = new StockageMemoire() as unknown as Storage;
    retenirJetonAppareil(local, 'ali', jeton('a'));
    const recus = maitre({ statut: 200, corps: { ok: true, token: jeton('5'), jeton_appareil: jeton('b'), compte: {} } });
    await connecterCollaborateur(identifiants(' ALI '), session, local);
    await connecterCollaborateur(identifiants('awa'), session, local);
    expect(recus[0]).toMatchObject({ identifiant: 'ali', jeton_appareil: jeton('a') });
    expect(recus[1]).not.toHaveProperty('jeton_appareil');
    expect(lireJetonAppareil(local, 'ali')).toBe(jeton('b'));
    expect(session.getItem(CLE_JETON)).toBe(jeton('5'));
    expect(local.getItem(CLE_JETONS_APPAREIL)).not.toContain(jeton('5'));
  });

  it('connexion refusée, ou appareil maître plus ancien sans jeton d’appareil : le jeton gardé reste', async () => {
    const local = new StockageMemoire();
    retenirJetonAppareil(local, 'ali', jeton('a'));
    maitre({ statut: 401, corps: { ok: false, erreur: 'Code PIN incorrect.', jeton_appareil: jeton('c') } });
    await connecterCollaborateur(identifiants('ali'), null, local);
    maitre({ statut: 200, corps: { ok: true, token: jeton('5'), compte: {} } });
    await connecterCollaborateur(identifiants('ali'), null, local);
    expect(lireJetonAppareil(local, 'ali')).toBe(jeton('a'));
  });
});

describe('sel gardé à côté du jeton d’appareil', () => {
  const refus = { statut: 403, corps: { ok: false, erreur: 'Trop de tentatives : réessayez dans une minute.' } };
  /** Appareil maître simulé pour le sel : note l’en-tête d’autorisation reçu. */
  function maitreSel(reponse: { statut: number; corps: unknown }) {
    const autorisations: (string | null)[] = [];
    definirRecuperer(async (_url, init) => {
      autorisations.push(new Headers(init?.headers).get('Authorization'));
      return new Response(JSON.stringify(reponse.corps), { status: reponse.statut });
    });
    return autorisations;
  }

  it.each([
    ['connexion ordinaire', { sel: '00ff', motDePasse: 'secret1', nouveauPin: '' }, { sel: '00ff', aMotDePasse: true }],
    ['sans mot de passe', { sel: '00ff', motDePasse: '', nouveauPin: '' }, { sel: '00ff', aMotDePasse: false }],
  ])('retenu après une connexion réussie (%s)', async (_cas, saisie, attendu) => {
    const local = new StockageMemoire();
    definirRecuperer(async () => new Response(JSON.stringify({ ok: true, token: jeton('5'), jeton_appareil: jeton('b') })));
    await connecterCollaborateur(
      { identifiant: 'Ali', pin: '135790', codeInvite: '', nouveauMotDePasse: '', libelle: 'x', ...saisie },
      null,
      local,
    );
    expect(lireSelGarde(local, 'ali')).toEqual(attendu);
  });

  it('premier accès : c’est le nouveau sel qui est retenu, jamais un secret', async () => {
    const local = new StockageMemoire();
    definirRecuperer(async () => new Response(JSON.stringify({ ok: true, token: jeton('5'), jeton_appareil: jeton('b') })));
    await connecterCollaborateur(
      { identifiant: 'ali', sel: '00ff', pin: '135790', motDePasse: 'temp12', codeInvite: '', nouveauPin: '246801', nouveauMotDePasse: 'perso99', libelle: 'x' },
      null,
      local,
    );
    const garde = lireSelGarde(local, 'ali');
    expect(garde?.sel).toMatch(/^[0-9a-f]+$/);
    expect(garde?.sel).not.toBe('00ff');
    expect(garde?.aMotDePasse).toBe(true);
    const brut = local.getItem(CLE_JETONS_APPAREIL) ?? '';
    for (const secret of ['246801', 'perso99', 'temp12', jeton('5')]) expect(brut).not.toContain(secret);
  });

  it('demande avec le jeton d’appareil ; refusée, le sel gardé sert (après un rechargement)', async () => {
    const local = new StockageMemoire();
    retenirJetonAppareil(local, 'ali', jeton('a'), { sel: '0a1b', aMotDePasse: true });
    let autorisations = maitreSel(refus);
    expect(await lireSelWifi(' ALI ', local)).toEqual({ ok: true, sel_hex: '0a1b', a_mot_de_passe: true, premier_acces: false });
    expect(autorisations).toEqual([`Bearer ${jeton('a')}`]);
    // la réponse de l’appareil maître l’emporte quand il répond (un premier accès rendu par le propriétaire)
    autorisations = maitreSel({ statut: 200, corps: { ok: true, sel_hex: 'cafe', a_mot_de_passe: true, premier_acces: true } });
    expect(await lireSelWifi('ali', local)).toMatchObject({ sel_hex: 'cafe', premier_acces: true });
    // sans jeton ni sel gardé : pas d’en-tête, le refus est rendu tel quel
    autorisations = maitreSel(refus);
    expect(await lireSelWifi('awa', local)).toEqual(refus.corps);
    expect(autorisations).toEqual([null]);
  });

  it('une entrée d’avant (jeton sans sel) ou un sel abîmé ne donnent aucun sel', () => {
    const s = new StockageMemoire();
    s.setItem(CLE_JETONS_APPAREIL, JSON.stringify([{ identifiant: 'ali', jeton: jeton('a') }, { identifiant: 'awa', jeton: jeton('b'), sel: '<x>' }]));
    expect(lireSelGarde(s, 'ali')).toBeNull();
    expect(lireSelGarde(s, 'awa')).toBeNull();
    expect(lireJetonAppareil(s, 'ali')).toBe(jeton('a'));
  });
});
