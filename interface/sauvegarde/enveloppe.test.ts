import { describe, expect, it } from 'vitest';
import { enveloppeEnOctets, lireEnveloppe, type EnveloppeChiffree } from './enveloppe';

const enveloppe = (sel: number[], iv: number[], donnees: number[], iterations = 600000): EnveloppeChiffree => ({
  version: 1,
  algorithme: 'AES-256-GCM',
  kdf: 'PBKDF2-SHA-256',
  iterations,
  sel: Uint8Array.from(sel),
  iv: Uint8Array.from(iv),
  donnees: Uint8Array.from(donnees),
});

const commeFichier = (e: EnveloppeChiffree) =>
  JSON.stringify({ ...e, sel: [...e.sel], iv: [...e.iv], donnees: [...e.donnees] }, null, 2);

describe('écriture de l’enveloppe', () => {
  it.each([
    ['octets extrêmes', [0, 255, 9, 10, 99, 100], [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12], Array.from({ length: 40 }, (_, i) => (i * 37) % 256)],
    ['un seul octet par liste', [7], [8], [255]],
    ['liste vide', [], [1], [2]],
  ])('%s : octet pour octet comme JSON indenté de 2 espaces', (_, sel, iv, donnees) => {
    const e = enveloppe(sel, iv, donnees);
    expect(new TextDecoder().decode(enveloppeEnOctets(e))).toBe(commeFichier(e));
  });

  it('se relit à l’identique', () => {
    const e = enveloppe([1, 2], [3, 4, 5], Array.from({ length: 20 }, (_, i) => 250 - i));
    expect(lireEnveloppe(new TextDecoder().decode(enveloppeEnOctets(e)))).toEqual(e);
  });
});

describe('relecture d’un fichier', () => {
  const valide = { version: 1, algorithme: 'AES-256-GCM', kdf: 'PBKDF2-SHA-256', iterations: 600000, sel: [1, 2], iv: [1, 2, 3], donnees: Array(16).fill(9) };

  it('itérations absentes ou nulles : 600000', () => {
    const { iterations: _, ...sans } = valide;
    expect(lireEnveloppe(JSON.stringify(sans)).iterations).toBe(600000);
    expect(lireEnveloppe(JSON.stringify({ ...valide, iterations: 0 })).iterations).toBe(600000);
  });

  it.each([
    ['pas du JSON', '{"sel": ['],
    ['une liste', '[]'],
    ['octet 256 (qui deviendrait 0)', JSON.stringify({ ...valide, iv: [1, 256, 3] })],
    ['octet négatif', JSON.stringify({ ...valide, sel: [-1] })],
    ['octet décimal', JSON.stringify({ ...valide, donnees: [...valide.donnees, 1.5] })],
    ['octet en texte', JSON.stringify({ ...valide, iv: ['1', 2, 3] })],
    ['iv absent', JSON.stringify({ ...valide, iv: undefined })],
    ['données plus courtes que l’étiquette', JSON.stringify({ ...valide, donnees: [1, 2] })],
    ['itérations démesurées', JSON.stringify({ ...valide, iterations: 1e12 })],
    ['itérations négatives', JSON.stringify({ ...valide, iterations: -5 })],
  ])('refus : %s', (_, texte) => {
    expect(() => lireEnveloppe(texte)).toThrow();
  });
});
