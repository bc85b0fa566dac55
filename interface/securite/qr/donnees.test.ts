import { describe, expect, it } from 'vitest';
import { motsDonnees } from './donnees';

const hex = (mots: Uint8Array) => [...mots].map((m) => m.toString(16).padStart(2, '0')).join(' ');
const remplissage = (n: number) => Array.from({ length: n }, (_, i) => (i % 2 ? '11' : 'ec')).join(' ');

describe('mots de données en mode octet (version 1, 19 mots)', () => {
  it.each([
    // texte vide : en-tête, terminateur, puis remplissage
    ['', `40 00 ${remplissage(17)}`],
    // « A » = 0x41 : 0100 00000001 01000001 0000
    ['A', `40 14 10 ${remplissage(16)}`],
    // 16 octets : 140 bits + 4 de terminateur = 18 mots, un seul remplissage
    ['0123456789abcdef', `41 03 03 13 23 33 43 53 63 73 83 96 16 26 36 46 56 60 ec`],
    // 17 octets : 148 bits, terminateur coupé à 4 bits, aucun remplissage
    ['0123456789abcdefg', `41 13 03 13 23 33 43 53 63 73 83 96 16 26 36 46 56 66 70`],
  ])('%j', (texte, attendu) => {
    expect(hex(motsDonnees(new TextEncoder().encode(texte), 19))).toBe(attendu);
  });

  it('refuse plus d’octets que la version n’en porte', () => {
    expect(() => motsDonnees(new Uint8Array(18), 19)).toThrow(RangeError);
  });
});
