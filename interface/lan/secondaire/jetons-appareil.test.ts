// Jeton d'appareil : gardé par identifiant dans le stockage local, présenté puis renouvelé à la connexion.
import { describe, expect, it, vi } from 'vitest';
import { StockageMemoire } from '../../documents/stockage-memoire';
import { CLE_JETON, connecterCollaborateur, definirRecuperer, type Identifiants } from './client-wifi';
import { CLE_JETONS_APPAREIL, JETONS_APPAREIL_MAX, lireJetonAppareil, retenirJetonAppareil } from './jetons-appareil';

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
