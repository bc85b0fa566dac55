import { webcrypto } from 'node:crypto';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { genererSelHex, octetsAleatoires, uuidV4 } from './aleatoire';

const UUID_V4 = /^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/;

afterEach(() => vi.unstubAllGlobals());

describe('genererSelHex', () => {
  it.each([
    [undefined, 32],
    [8, 16],
    [0, 0],
  ])('%s octets → %i chiffres hexadécimaux minuscules', (n, longueur) => {
    const sel = n === undefined ? genererSelHex() : genererSelHex(n);
    expect(sel).toMatch(new RegExp(`^[0-9a-f]{${longueur}}$`));
  });

  it('deux sels successifs diffèrent', () => {
    expect(genererSelHex()).not.toBe(genererSelHex());
  });

  it.each([-1, 1.5, Number.NaN])('nombre d’octets %s refusé', (n) => {
    expect(() => genererSelHex(n)).toThrow(RangeError);
  });

  it('au-delà de 65536 octets, tout est tiré (plusieurs appels à la source)', () => {
    const octets = octetsAleatoires(70000);
    // Les 1000 derniers octets ne sont pas restés à zéro.
    expect(octets.subarray(69000).some((o) => o !== 0)).toBe(true);
  });

  it('sans source d’aléa sécurisée : erreur explicite, aucun repli sur Math.random', () => {
    vi.stubGlobal('crypto', undefined);
    expect(() => genererSelHex()).toThrow(/Source d'aléa sécurisée indisponible/);
    expect(() => uuidV4()).toThrow(/Source d'aléa sécurisée indisponible/);
  });
});

describe('uuidV4', () => {
  it('avec crypto.randomUUID : format v4', () => {
    expect(uuidV4()).toMatch(UUID_V4);
  });

  it('sans crypto.randomUUID (HTTP simple) : v4 valides et uniques', () => {
    const tirages = vi.fn(webcrypto.getRandomValues.bind(webcrypto));
    vi.stubGlobal('crypto', { getRandomValues: tirages });
    const uuids = Array.from({ length: 5000 }, () => uuidV4());
    expect(tirages).toHaveBeenCalled();
    for (const u of uuids) expect(u).toMatch(UUID_V4);
    expect(new Set(uuids).size).toBe(uuids.length);
  });

  it('repli : bits de version et de variante forcés quel que soit l’aléa', () => {
    for (const valeur of [0x00, 0xff]) {
      vi.stubGlobal('crypto', { getRandomValues: (t: Uint8Array) => t.fill(valeur) });
      expect(uuidV4()).toMatch(UUID_V4);
    }
    expect(uuidV4()).toBe('ffffffff-ffff-4fff-bfff-ffffffffffff');
  });
});
