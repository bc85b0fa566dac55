import { describe, expect, it } from 'vitest';
import { enveloppeEnOctets, FichierRefuse, ITERATIONS_MAX, lireEnveloppe, type EnveloppeChiffree } from './enveloppe';
import {
  MESSAGE_PAS_UNE_SAUVEGARDE,
  messageChiffrementInconnu,
  messageDerivationInconnue,
  messageFormatInconnu,
  messageIterationsExcessives,
  messageIterationsFaibles,
  messageLongueurOctets,
} from './messages';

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
    const e = enveloppe(Array(16).fill(1), Array(12).fill(3), Array.from({ length: 20 }, (_, i) => 250 - i));
    expect(lireEnveloppe(new TextDecoder().decode(enveloppeEnOctets(e)))).toEqual(e);
  });
});

describe('relecture d’un fichier', () => {
  const valide = { version: 1, algorithme: 'AES-256-GCM', kdf: 'PBKDF2-SHA-256', iterations: 600000, sel: Array(16).fill(1), iv: Array(12).fill(2), donnees: Array(16).fill(9) };

  it('itérations absentes ou nulles : 600000', () => {
    const { iterations: _, ...sans } = valide;
    expect(lireEnveloppe(JSON.stringify(sans)).iterations).toBe(600000);
    expect(lireEnveloppe(JSON.stringify({ ...valide, iterations: 0 })).iterations).toBe(600000);
  });

  const PAS_UNE = MESSAGE_PAS_UNE_SAUVEGARDE;
  it.each([
    ['pas du JSON', '{"sel": [', PAS_UNE],
    ['texte vide (fichier illisible)', '', PAS_UNE],
    ['une liste', '[]', PAS_UNE],
    ['un autre objet JSON', '{"pas": "une sauvegarde"}', PAS_UNE],
    ['version absente', JSON.stringify({ ...valide, version: undefined }), PAS_UNE],
    ['version en texte', JSON.stringify({ ...valide, version: '1' }), PAS_UNE],
    ['algorithme absent', JSON.stringify({ ...valide, algorithme: undefined }), PAS_UNE],
    ['kdf absent', JSON.stringify({ ...valide, kdf: undefined }), PAS_UNE],
    ['données absentes', JSON.stringify({ ...valide, donnees: undefined }), PAS_UNE],
    ['octet 256 (qui deviendrait 0)', JSON.stringify({ ...valide, iv: [1, 256, ...valide.iv.slice(2)] }), PAS_UNE],
    ['octet négatif', JSON.stringify({ ...valide, sel: [-1, ...valide.sel.slice(1)] }), PAS_UNE],
    ['octet décimal', JSON.stringify({ ...valide, donnees: [...valide.donnees, 1.5] }), PAS_UNE],
    ['octet en texte', JSON.stringify({ ...valide, iv: ['1', ...valide.iv.slice(1)] }), PAS_UNE],
    ['iv absent', JSON.stringify({ ...valide, iv: undefined }), PAS_UNE],
    ['sel vide', JSON.stringify({ ...valide, sel: [] }), messageLongueurOctets('sel', 0, 16)],
    ['sel d’un octet', JSON.stringify({ ...valide, sel: [1] }), messageLongueurOctets('sel', 1, 16)],
    ['sel de 32 octets', JSON.stringify({ ...valide, sel: Array(32).fill(1) }), messageLongueurOctets('sel', 32, 16)],
    ['IV de 3 octets', JSON.stringify({ ...valide, iv: [1, 2, 3] }), messageLongueurOctets('iv', 3, 12)],
    ['IV de 16 octets', JSON.stringify({ ...valide, iv: Array(16).fill(2) }), messageLongueurOctets('iv', 16, 12)],
    ['données plus courtes que l’étiquette', JSON.stringify({ ...valide, donnees: [1, 2] }), PAS_UNE],
    ['itérations démesurées (1e12)', JSON.stringify({ ...valide, iterations: 1e12 }), messageIterationsExcessives(1e12, ITERATIONS_MAX)],
    ['itérations juste au-dessus du maximum', JSON.stringify({ ...valide, iterations: 10_000_001 }), messageIterationsExcessives(10_000_001, ITERATIONS_MAX)],
    ['itérations au-delà des entiers exacts', JSON.stringify({ ...valide, iterations: 1e300 }), messageIterationsExcessives(1e300, ITERATIONS_MAX)],
    ['itérations négatives', JSON.stringify({ ...valide, iterations: -5 }), PAS_UNE],
    ['format 99', JSON.stringify({ ...valide, version: 99 }), messageFormatInconnu(99)],
    ['format 99 aux champs inconnus', JSON.stringify({ version: 99, algorithme: 'AES-256-GCM', kdf: 'PBKDF2-SHA-256', donnees: 'ailleurs' }), messageFormatInconnu(99)],
    ['chiffrement ChaCha20', JSON.stringify({ ...valide, algorithme: 'ChaCha20' }), messageChiffrementInconnu('ChaCha20')],
    ['dérivation scrypt', JSON.stringify({ ...valide, kdf: 'scrypt' }), messageDerivationInconnue('scrypt')],
    ['1 000 itérations', JSON.stringify({ ...valide, iterations: 1000 }), messageIterationsFaibles(1000)],
    ['599 999 itérations', JSON.stringify({ ...valide, iterations: 599999 }), messageIterationsFaibles(599999)],
  ])('refus : %s', (_, texte, message) => {
    const essai = () => lireEnveloppe(texte);
    expect(essai).toThrow(FichierRefuse);
    expect(essai).toThrow(message);
  });

  it('messages : ce qui ne va pas et quoi faire', () => {
    expect(messageFormatInconnu(99)).toMatch(/^Format de sauvegarde 99 inconnu .* choisissez une autre sauvegarde\.$/);
    expect(messageIterationsFaibles(1000)).toContain('1 000 itérations de dérivation au lieu d\'au moins 600 000');
  });

  it('plus d’itérations que les nôtres, jusqu’au maximum : acceptées', () => {
    expect(lireEnveloppe(JSON.stringify({ ...valide, iterations: 800000 })).iterations).toBe(800000);
    expect(lireEnveloppe(JSON.stringify({ ...valide, iterations: 10_000_000 })).iterations).toBe(10_000_000);
  });

  it('messages des longueurs et des itérations : ce qui ne va pas et quoi faire', () => {
    expect(messageLongueurOctets('sel', 1, 16)).toBe(
      "Sel de dérivation de 1 octet(s) au lieu de 16 : ce fichier est endommagé ou n'a pas été fait par NAKORI Velorane. Choisissez une autre sauvegarde.",
    );
    expect(messageIterationsExcessives(1e300, 10_000_000)).toContain('plus de 9 007 199 254 740 991 itérations');
    expect(messageIterationsExcessives(1e12, 10_000_000)).toBe(
      "Dérivation démesurée : 1 000 000 000 000 itérations demandées, au-delà du maximum de 10 000 000 que NAKORI Velorane accepte. Ce fichier est refusé ; choisissez une sauvegarde faite par NAKORI Velorane.",
    );
  });
});
