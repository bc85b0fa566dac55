import { webcrypto } from 'node:crypto';
import { beforeAll, describe, expect, it } from 'vitest';
import { octetsVersHex } from './hex';
import { pbkdf2Noble } from './pbkdf2-noble';
import { compilerVarianteNoyau, pbkdf2Wasm, VARIANTES_NOYAU, type VarianteNoyau } from './pbkdf2-wasm';
import { pbkdf2WebCrypto } from './pbkdf2-web-crypto';
import { pbkdf2Sha256 } from './pbkdf2';

type Moteur = (mdp: Uint8Array, sel: Uint8Array, iterations: number, octets: number) => Promise<Uint8Array>;

const noyaux = new Map<VarianteNoyau, WebAssembly.Module>();
beforeAll(async () => {
  for (const variante of VARIANTES_NOYAU) {
    const module = await compilerVarianteNoyau(variante);
    if (!module) throw new Error(`le noyau ${variante} devrait se compiler sous Node 20`);
    noyaux.set(variante, module);
  }
});
const noyau = (v: VarianteNoyau) => noyaux.get(v)!;

const subtle = webcrypto.subtle as SubtleCrypto;
const moteurs: [string, Moteur][] = [
  ['web-crypto', (m, s, i, o) => pbkdf2WebCrypto(subtle, m, s, i, o)],
  ['wasm-simd', (m, s, i, o) => pbkdf2Wasm(noyau('wasm-simd'), m, s, i, o)],
  ['wasm', (m, s, i, o) => pbkdf2Wasm(noyau('wasm'), m, s, i, o)],
  ['noble', pbkdf2Noble],
];

const texte = (t: string) => new TextEncoder().encode(t);

// Vecteurs publiés PBKDF2-HMAC-SHA-256 (dont RFC 7914 §11).
const vecteurs: [string, string, number, string][] = [
  ['password', 'salt', 1, '120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b'],
  ['password', 'salt', 2, 'ae4d0c95af6b46d32d0adff928f06dd02a303f8ef3c251dfd6e2d85a95474c43'],
  ['password', 'salt', 4096, 'c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a'],
  [
    'passwordPASSWORDpassword',
    'saltSALTsaltSALTsaltSALTsaltSALTsalt',
    4096,
    '348c89dbcbd32b2f32d814b8116e84cf2b17347ebc1800181c4e2a1fb8dd53e1c635518c7dac47e9',
  ],
  ['pass\0word', 'sa\0lt', 4096, '89b69d0516f829893c696226650a8687'],
  [
    'passwd',
    'salt',
    1,
    '55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783',
  ],
  [
    'Password',
    'NaCl',
    80000,
    '4ddcd8f60b98be21830cee5ef22701f9641a4418d04c0414aeff08876b34ab56a1d425a1225833549adb841b51c9b3176a272bdebba1d078478f62b397f33c8d',
  ],
];

describe.each(moteurs)('PBKDF2-HMAC-SHA-256 par %s', (_nom, moteur) => {
  it.each(vecteurs)('vecteur publié %j / %j, %i itérations', async (mdp, sel, iterations, attendu) => {
    const octets = await moteur(texte(mdp), texte(sel), iterations, attendu.length / 2);
    expect(octetsVersHex(octets)).toBe(attendu);
  });
});

// Entrées aux frontières des blocs SHA-256 : clé vide, clé de 64 octets, clé plus longue
// qu'un bloc (remplacée par son empreinte), sel vide, sel qui déborde sur un second bloc.
const frontieres: [string, Uint8Array, Uint8Array, number][] = [
  ['mot de passe et sel vides', new Uint8Array(0), new Uint8Array(0), 3],
  ['clé de 64 octets pile', new Uint8Array(64).fill(0xa5), texte('sel'), 5],
  ['clé de 65 octets', new Uint8Array(65).fill(0x5a), texte('sel'), 5],
  ['clé de 1000 octets', new Uint8Array(1000).map((_, i) => i * 7), texte('sel'), 2],
  ['sel de 55 octets (U1 sur un bloc)', texte('x'), new Uint8Array(55).fill(1), 3],
  ['sel de 56 octets (U1 sur deux blocs)', texte('x'), new Uint8Array(56).fill(2), 3],
  ['sel de 200 octets', texte('x'), new Uint8Array(200).map((_, i) => 255 - i), 3],
  ['octets hors ASCII', texte('Élodie 🔐 ñ'), new Uint8Array([0, 255, 128, 127]), 1000],
];

describe.each(VARIANTES_NOYAU)('noyau %s identique à Web Crypto', (variante) => {
  const wasm: Moteur = (m, s, i, o) => pbkdf2Wasm(noyau(variante), m, s, i, o);
  const reference = async (m: Uint8Array, s: Uint8Array, i: number, o: number) =>
    octetsVersHex(await pbkdf2WebCrypto(subtle, m, s, i, o));

  it.each(frontieres)('%s', async (_cas, mdp, sel, iterations) => {
    expect(octetsVersHex(await wasm(mdp, sel, iterations, 32))).toBe(await reference(mdp, sel, iterations, 32));
  });

  it('sortie de plusieurs blocs tronquée au dernier octet demandé', async () => {
    expect(octetsVersHex(await wasm(texte('k'), texte('s'), 7, 70))).toBe(await reference(texte('k'), texte('s'), 7, 70));
  });

  it('plusieurs tranches de calcul sans perdre le fil', async () => {
    // Tranches de 1000, 2000, 4000… puis 20000 : la dernière est partielle.
    expect(octetsVersHex(await wasm(texte('123456'), texte('sel'), 75001, 32))).toBe(
      await reference(texte('123456'), texte('sel'), 75001, 32),
    );
  });

  it('deux dérivations simultanées ne se mélangent pas', async () => {
    const [a, b] = await Promise.all([
      wasm(texte('111111'), texte('sel-a'), 30000, 32),
      wasm(texte('222222'), texte('sel-b'), 30000, 32),
    ]);
    expect(octetsVersHex(a)).toBe(await reference(texte('111111'), texte('sel-a'), 30000, 32));
    expect(octetsVersHex(b)).toBe(await reference(texte('222222'), texte('sel-b'), 30000, 32));
  });
});

describe('@noble/hashes identique à Web Crypto', () => {
  it.each(frontieres)('%s', async (_cas, mdp, sel, iterations) => {
    const attendu = octetsVersHex(await pbkdf2WebCrypto(subtle, mdp, sel, iterations, 32));
    expect(octetsVersHex(await pbkdf2Noble(mdp, sel, iterations, 32))).toBe(attendu);
  });
});

describe('paramètres refusés', () => {
  it.each([0, -1, 1.5, Number.NaN, Number.POSITIVE_INFINITY])('%s itérations', async (iterations) => {
    await expect(pbkdf2Sha256(texte('a'), texte('b'), iterations, 32)).rejects.toThrow(/itérations PBKDF2 invalide/);
  });

  it.each([0, 2.5, 1025])('%s octets de clé', async (octets) => {
    await expect(pbkdf2Sha256(texte('a'), texte('b'), 1, octets)).rejects.toThrow(/Longueur de clé PBKDF2 invalide/);
  });
});
