import { describe, expect, it } from 'vitest';
import {
  comptesActifs,
  identifiantAEnregistrer,
  MESSAGE_PROPRIETAIRE_NON_REVOCABLE,
  reactiverCompte,
  revoquerCompte,
  trouverCompte,
  type Compte,
} from './compte';

function compte(id: string, identifiant: string, role: Compte['role'], actif = true): Compte {
  return {
    id,
    identifiant,
    nom_affiche: identifiant,
    nom_complet: `Nom ${identifiant}`,
    role,
    sel_hex: '00'.repeat(16),
    pin_hash_hex: 'ab'.repeat(32),
    actif,
    cree_le: '2026-01-01T00:00:00.000Z',
  };
}

const comptes = [
  compte('1', 'Admin', 'proprietaire'),
  compte('2', 'awa', 'gestionnaire', false),
  compte('3', 'kofi', 'operateur'),
];

describe('trouverCompte', () => {
  it.each([
    ['AWA', '2'],
    ['  kofi ', '3'],
    ['admin', '1'],
    ['ADMIN', '1'],
    ['inconnu', undefined],
    ['', undefined],
    ['   ', undefined],
  ])('%j → compte %s', (saisie, id) => {
    expect(trouverCompte(comptes, saisie)?.id).toBe(id);
  });

  it('le premier compte dans l’ordre donné l’emporte', () => {
    const doublon = [compte('a', 'Kofi', 'lecteur'), compte('b', 'kofi', 'operateur')];
    expect(trouverCompte(doublon, 'KOFI')?.id).toBe('a');
  });
});

describe('identifiantAEnregistrer', () => {
  it.each([
    [' Admin ', 'proprietaire', 'Admin'],
    [' Awa ', 'gestionnaire', 'awa'],
    ['KOFI', 'operateur', 'kofi'],
    ['Lea', 'lecteur', 'lea'],
  ] as const)('%j (%s) → %j', (saisie, role, attendu) => {
    expect(identifiantAEnregistrer(saisie, role)).toBe(attendu);
  });
});

describe('révocation', () => {
  it('le propriétaire ne peut pas être révoqué', () => {
    const proprietaire = comptes[0]!;
    expect(revoquerCompte(proprietaire)).toEqual({ ok: false, message: MESSAGE_PROPRIETAIRE_NON_REVOCABLE });
    expect(proprietaire.actif).toBe(true);
  });

  it('un collaborateur révoqué garde sa ligne, actif à faux ; la réactivation le rétablit', () => {
    const kofi = comptes[2]!;
    const revoque = revoquerCompte(kofi);
    expect(revoque).toEqual({ ok: true, compte: { ...kofi, actif: false } });
    expect(kofi.actif).toBe(true);
    if (!revoque.ok) return;
    expect(reactiverCompte(revoque.compte)).toEqual({ ok: true, compte: kofi });
  });

  it('comptesActifs : seuls les comptes explicitement actifs', () => {
    const sansDrapeau = { ...compte('4', 'x', 'lecteur'), actif: undefined } as unknown as Compte;
    expect(comptesActifs([...comptes, sansDrapeau]).map((c) => c.id)).toEqual(['1', '3']);
  });
});
