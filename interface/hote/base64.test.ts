import { describe, expect, it } from 'vitest';
import { Buffer } from 'node:buffer';
import { base64EnOctets, octetsEnBase64, texteEnBase64 } from './base64';

describe('base64', () => {
  it('encode 100 Ko aléatoires comme la référence et revient aux mêmes octets', () => {
    const octets = new Uint8Array(100 * 1024 + 7); // plus de trois tranches, reste non multiple de 3
    for (let i = 0; i < octets.length; i += 65536) crypto.getRandomValues(octets.subarray(i, i + 65536));
    const b64 = octetsEnBase64(octets);
    expect(b64).toBe(Buffer.from(octets).toString('base64'));
    expect(base64EnOctets(b64)).toEqual(octets);
  });

  it.each([0, 1, 2, 3, 4, 5])('longueur %i : reste et remplissage comme la référence', (n) => {
    const octets = Uint8Array.from({ length: n }, (_, i) => 250 - i * 61);
    expect(octetsEnBase64(octets)).toBe(Buffer.from(octets).toString('base64'));
  });

  it.each([
    ['', ''],
    ['Relevé été', Buffer.from('Relevé été', 'utf8').toString('base64')],
    ['€ 😀', Buffer.from('€ 😀', 'utf8').toString('base64')],
  ])('texteEnBase64(%j) passe par l’UTF-8', (texte, attendu) => {
    expect(texteEnBase64(texte)).toBe(attendu);
  });
});
