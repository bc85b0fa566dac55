import { pbkdf2Sync, webcrypto } from 'node:crypto';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { deriverEmpreinte, ITERATIONS_PBKDF2, verifierEmpreinte } from './empreinte';
import { moteurPbkdf2 } from './pbkdf2';

const SEL = '000102030405060708090a0b0c0d0e0f';
const enHex = (t: string) => Buffer.from(t, 'utf8').toString('hex');

afterEach(() => {
  vi.unstubAllGlobals();
  vi.resetModules();
});

describe('deriverEmpreinte', () => {
  it('64 chiffres hexadécimaux minuscules ; vecteur publié avec 1 itération', async () => {
    expect(await deriverEmpreinte('password', enHex('salt'), 1)).toBe(
      '120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b',
    );
  });

  it('600000 itérations par défaut', async () => {
    expect(ITERATIONS_PBKDF2).toBe(600000);
    const attendu = pbkdf2Sync('123456', Buffer.from(SEL, 'hex'), 600000, 32, 'sha256').toString('hex');
    expect(await deriverEmpreinte('123456', SEL)).toBe(attendu);
  });

  // Le secret est pris tel quel, octet pour octet.
  it.each([
    ['PIN commençant par zéro', '012345', '12345'],
    ['espaces autour du mot de passe', ' secret ', 'secret'],
    ['formes Unicode composée et décomposée', 'caf\u00e9', 'cafe\u0301'],
    ['casse', 'Secret', 'secret'],
  ])('%s : empreintes distinctes', async (_cas, a, b) => {
    const ea = await deriverEmpreinte(a, SEL, 3);
    expect(ea).toBe(pbkdf2Sync(Buffer.from(a, 'utf8'), Buffer.from(SEL, 'hex'), 3, 32, 'sha256').toString('hex'));
    expect(ea).not.toBe(await deriverEmpreinte(b, SEL, 3));
  });

  it('le même PIN sous deux sels donne deux empreintes', async () => {
    expect(await deriverEmpreinte('123456', SEL, 3)).not.toBe(
      await deriverEmpreinte('123456', 'ffeeddccbbaa99887766554433221100', 3),
    );
  });

  it('sel de longueur impaire : seules les paires complètes comptent ; majuscules acceptées', async () => {
    const reference = await deriverEmpreinte('123456', 'abcd', 3);
    expect(await deriverEmpreinte('123456', 'abcde', 3)).toBe(reference);
    expect(await deriverEmpreinte('123456', 'ABCD', 3)).toBe(reference);
    expect(await deriverEmpreinte('123456', 'a', 3)).toBe(await deriverEmpreinte('123456', '', 3));
  });

  it('sel contenant un caractère non hexadécimal : refusé, jamais lu comme zéro', async () => {
    await expect(deriverEmpreinte('123456', '00zz', 3)).rejects.toThrow(/« zz » en position 3/);
    await expect(deriverEmpreinte('123456', '0g', 3)).rejects.toThrow(/hexadécimal/);
  });

  it('verifierEmpreinte compare au texte enregistré', async () => {
    const empreinte = await deriverEmpreinte('654321', SEL, 5);
    expect(await verifierEmpreinte('654321', SEL, empreinte, 5)).toBe(true);
    expect(await verifierEmpreinte('654320', SEL, empreinte, 5)).toBe(false);
    expect(await verifierEmpreinte('654321', SEL, '', 5)).toBe(false);
  });
});

// Appareil secondaire en HTTP simple : ni crypto.subtle ni crypto.randomUUID.
describe('repli sans crypto.subtle', () => {
  const sansSubtle = () =>
    vi.stubGlobal('crypto', { getRandomValues: webcrypto.getRandomValues.bind(webcrypto) });

  it('noyau wasm SIMD : même empreinte que Web Crypto', async () => {
    const reference = await deriverEmpreinte('048213', SEL, 20001);
    expect(await moteurPbkdf2()).toBe('web-crypto');

    sansSubtle();
    vi.resetModules();
    const pbkdf2 = await import('./pbkdf2');
    const empreinte = await import('./empreinte');
    expect(await pbkdf2.moteurPbkdf2()).toBe('wasm-simd');
    expect(await empreinte.deriverEmpreinte('048213', SEL, 20001)).toBe(reference);
  });

  it('navigateur sans SIMD : noyau wasm scalaire, même empreinte', async () => {
    const reference = await deriverEmpreinte('048213', SEL, 20001);
    const { NOYAU_PBKDF2_SIMD_BASE64 } = await import('./wasm/noyau-pbkdf2.genere');
    const simd = Uint8Array.from(atob(NOYAU_PBKDF2_SIMD_BASE64), (c) => c.charCodeAt(0));
    const compiler = WebAssembly.compile.bind(WebAssembly);

    sansSubtle();
    vi.stubGlobal(
      'WebAssembly',
      Object.create(WebAssembly, {
        compile: {
          value: (octets: Uint8Array<ArrayBuffer>) =>
            octets.length === simd.length && octets.every((o, i) => o === simd[i])
              ? Promise.reject(new WebAssembly.CompileError('simd128 non pris en charge'))
              : compiler(octets),
        },
      }),
    );
    vi.resetModules();
    const pbkdf2 = await import('./pbkdf2');
    const empreinte = await import('./empreinte');
    expect(await pbkdf2.moteurPbkdf2()).toBe('wasm');
    expect(await empreinte.deriverEmpreinte('048213', SEL, 20001)).toBe(reference);
  });

  it('sans WebAssembly non plus : @noble/hashes, même empreinte', async () => {
    const reference = await deriverEmpreinte('048213', SEL, 20001);

    sansSubtle();
    vi.stubGlobal('WebAssembly', undefined);
    vi.resetModules();
    const pbkdf2 = await import('./pbkdf2');
    const empreinte = await import('./empreinte');
    expect(await pbkdf2.moteurPbkdf2()).toBe('noble');
    expect(await empreinte.deriverEmpreinte('048213', SEL, 20001)).toBe(reference);
  });

  it('noyau wasm refusé à la compilation (toutes variantes) : @noble/hashes prend le relais', async () => {
    const reference = await deriverEmpreinte('048213', SEL, 7);

    sansSubtle();
    vi.stubGlobal(
      'WebAssembly',
      Object.create(WebAssembly, {
        compile: { value: () => Promise.reject(new WebAssembly.CompileError('refusé par la politique de contenu')) },
      }),
    );
    vi.resetModules();
    const pbkdf2 = await import('./pbkdf2');
    const empreinte = await import('./empreinte');
    expect(await pbkdf2.moteurPbkdf2()).toBe('noble');
    expect(await empreinte.deriverEmpreinte('048213', SEL, 7)).toBe(reference);
  });
});
