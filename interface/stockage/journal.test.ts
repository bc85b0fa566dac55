import { createHash } from 'node:crypto';
import { describe, expect, it, vi } from 'vitest';
import { base } from './base';
import { GENESE, texteChaine, verifierChaine } from './chaine-journal';
import { enregistrerFiche } from './fiches';
import { derniereEntree, journaliser, verifierJournal } from './journal';
import { empreinteSha256, empreinteSha256Sync } from './sha256';
import { baseNeuveParTest, figerHorloge, journalOrdonne } from './test-outils';
import type { EntreeJournal } from './types';

baseNeuveParTest();

const sha = (texte: string) => createHash('sha256').update(texte, 'utf8').digest('hex');

describe('empreinteSha256', () => {
  const textes = ['', 'abc', 'Élodie|Noël — 100 000 FCFA', '😀 emoji', 'x'.repeat(1000)];

  it.each(textes)('%j : Web Crypto et bibliothèque donnent le condensat standard', async (texte) => {
    expect(await empreinteSha256(texte)).toBe(sha(texte));
    expect(empreinteSha256Sync(texte)).toBe(sha(texte));
  });

  it('sans crypto.subtle (HTTP simple), se rabat sur la bibliothèque', async () => {
    vi.spyOn(globalThis.crypto, 'subtle', 'get').mockReturnValue(undefined as unknown as SubtleCrypto);
    expect(await empreinteSha256('abc')).toBe('ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad');
  });
});

describe('journaliser', () => {
  it('première entrée : genèse à 64 zéros, texte chaîné exact, « | » haché tel quel', async () => {
    figerHorloge('2026-01-05T08:30:12.345Z');
    const e = await journaliser('proprietaire', 'INITIALISATION', 'appareil_maitre', 'Mon | Entreprise');
    const texte = `${'0'.repeat(64)}|2026-01-05T08:30:12.345Z|proprietaire|INITIALISATION|appareil_maitre|Mon | Entreprise`;
    expect(texteChaine(GENESE, e)).toBe(texte);
    expect(e).toMatchObject({ horodatage: '2026-01-05T08:30:12.345Z', hash_precedent: '0'.repeat(64), hash_courant: sha(texte) });
    expect(e.id).toMatch(/^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/);
    expect(await base.journal.get(e.id)).toEqual(e);
  });

  it('chaîne chaque entrée sur la précédente', async () => {
    const a = await journaliser('u', 'A', 'c', 'd');
    const b = await journaliser('u', 'B', 'c', 'd');
    expect(b.hash_precedent).toBe(a.hash_courant);
    expect(b.hash_courant).toBe(sha(texteChaine(a.hash_courant, b)));
  });

  it.each([
    ['même milliseconde', '2026-03-01T10:00:00.000Z', '2026-03-01T10:00:00.000Z'],
    ['horloge reculée', '2026-03-01T10:00:00.000Z', '2026-03-01T09:59:00.000Z'],
  ])("%s : l'entrée ajoutée reste la dernière et la chaîne reste vérifiable", async (_cas, t1, t2) => {
    figerHorloge(t1);
    const a = await journaliser('u', 'A', 'c', 'd');
    figerHorloge(t2);
    const b = await journaliser('u', 'B', 'c', 'd');
    const c = await journaliser('u', 'C', 'c', 'd');
    expect([b.horodatage, c.horodatage]).toEqual(['2026-03-01T10:00:00.001Z', '2026-03-01T10:00:00.002Z']);
    expect((await journalOrdonne()).map((e) => e.id)).toEqual([a.id, b.id, c.id]);
    expect(await verifierJournal()).toEqual({ intact: true, total: 3 });
  });

  it('la dernière entrée suit l’ordre horodatage puis id', async () => {
    const base0 = { utilisateur: 'u', action: 'A', cible: 'c', details: 'd', hash_precedent: GENESE, hash_courant: 'f'.repeat(64) };
    await base.journal.bulkAdd([
      { ...base0, id: 'b', horodatage: '2026-01-01T00:00:00.000Z' },
      { ...base0, id: 'a', horodatage: '2026-01-01T00:00:00.000Z', hash_courant: 'a'.repeat(64) },
      { ...base0, id: 'z', horodatage: '2025-12-31T23:59:59.999Z' },
    ]);
    expect((await derniereEntree())?.id).toBe('b');
    expect((await journaliser('u', 'X', 'c', 'd')).hash_precedent).toBe('f'.repeat(64));
  });

  it('200 ajouts lancés ensemble, mêlés à des enregistrements, forment une seule chaîne', async () => {
    const appels: Promise<unknown>[] = [];
    for (let i = 0; i < 200; i++) {
      appels.push(journaliser('u', 'TEST', `cible-${i}`, `i=${i}`));
      if (i % 20 === 0) appels.push(enregistrerFiche('plans_retraite', { code_plan: `P${i}` }, 'u'));
    }
    await Promise.all(appels);
    const entrees = await journalOrdonne();
    expect(entrees).toHaveLength(210);
    expect(new Set(entrees.map((e) => e.hash_precedent)).size).toBe(210);
    entrees.forEach((e, k) => expect(e.hash_precedent).toBe(k === 0 ? GENESE : entrees[k - 1]!.hash_courant));
    expect(await verifierJournal()).toEqual({ intact: true, total: 210 });
  });
});

describe('vérification de la chaîne', () => {
  async function chaineDeCinq(): Promise<EntreeJournal[]> {
    for (let i = 0; i < 5; i++) await journaliser('u', 'A', `c${i}`, `d${i}`);
    return journalOrdonne();
  }

  it('journal vide : intact, total 0', async () => {
    expect(await verifierJournal()).toEqual({ intact: true, total: 0 });
  });

  it.each(['horodatage', 'utilisateur', 'action', 'cible', 'details', 'hash_courant'] as const)(
    'modifier « %s » de l’entrée 2 est signalé à l’index 2',
    async (champ) => {
      const entrees = await chaineDeCinq();
      const modifiee = entrees.map((e, k) => (k === 2 ? { ...e, [champ]: e[champ] + 'x' } : e));
      expect(verifierChaine(modifiee)).toEqual({ intact: false, total: 3, anomalieIndex: 2 });
    },
  );

  it('empreinte recalculée après modification : signalée à l’entrée suivante', async () => {
    const entrees = await chaineDeCinq();
    const e2 = { ...entrees[2]!, details: 'falsifié' };
    e2.hash_courant = sha(texteChaine(e2.hash_precedent, e2));
    expect(verifierChaine(entrees.map((e, k) => (k === 2 ? e2 : e))).anomalieIndex).toBe(3);
  });

  it('suppression d’une entrée du milieu stockée : signalée à la position de la suivante', async () => {
    const entrees = await chaineDeCinq();
    await base.journal.delete(entrees[1]!.id);
    expect(await verifierJournal()).toEqual({ intact: false, total: 2, anomalieIndex: 1 });
  });
});
