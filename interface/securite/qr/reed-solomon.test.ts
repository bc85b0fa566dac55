import { describe, expect, it } from 'vitest';
import { multiplier, puissanceAlpha } from './galois';
import { motsCorrection, polynomeGenerateur } from './reed-solomon';
import { decouperEnBlocs, sequenceFinale } from './sequence';
import { LISTE_VERSIONS, VERSIONS } from './versions';
import { evaluer } from './lecteur.outil-test';

const logAlpha = (v: number) => Array.from({ length: 255 }, (_, i) => puissanceAlpha(i)).indexOf(v);

describe('corps GF(256)', () => {
  it('α engendre les 255 éléments non nuls et 0x11D réduit α^8', () => {
    expect(new Set(Array.from({ length: 255 }, (_, i) => puissanceAlpha(i))).size).toBe(255);
    expect(puissanceAlpha(8)).toBe(0x1d);
    for (let a = 1; a < 256; a += 7) expect(multiplier(a, puissanceAlpha(255 - logAlpha(a)))).toBe(1);
  });
});

describe('polynôme générateur', () => {
  // Exposants de α des coefficients publiés dans la norme (annexe A) pour 7 et 10 mots.
  it.each([
    [7, [0, 87, 229, 146, 149, 238, 102, 21]],
    [10, [0, 251, 67, 46, 61, 118, 70, 64, 94, 32, 45]],
  ])('%i mots de correction', (n, exposants) => {
    expect([...polynomeGenerateur(n)].map(logAlpha)).toEqual(exposants);
  });

  it.each([7, 10, 15, 18, 20, 24, 26])('racines α^0 … α^%i−1 exactement', (n) => {
    const g = polynomeGenerateur(n);
    for (let i = 0; i < n; i++) expect(evaluer(g, puissanceAlpha(i))).toBe(0);
    expect(evaluer(g, puissanceAlpha(n))).not.toBe(0);
  });
});

describe('mots de correction', () => {
  it('exemple « 01234567 » de la norme (version 1-M, 10 mots)', () => {
    const donnees = Uint8Array.from([0x10, 0x20, 0x0c, 0x56, 0x61, 0x80, 0xec, 0x11, 0xec, 0x11, 0xec, 0x11, 0xec, 0x11, 0xec, 0x11]);
    expect([...motsCorrection(donnees, 10)]).toEqual([0xa5, 0x24, 0xd4, 0xc1, 0xed, 0x36, 0xc7, 0x87, 0x2c, 0x55]);
  });

  // Mots de code totaux et blocs de la norme pour le niveau L.
  const TOTAUX = { 1: 26, 2: 44, 3: 70, 4: 100, 5: 134, 6: 172, 7: 196, 8: 242 } as const;

  it.each(LISTE_VERSIONS)('version %i : chaque bloc s’annule aux racines et la séquence est entrelacée', (v) => {
    const carac = VERSIONS[v];
    const donnees = Uint8Array.from({ length: carac.motsDonnees }, (_, i) => (i * 37 + v * 11) & 255);
    const blocs = decouperEnBlocs(donnees, carac);
    const parBloc = carac.motsDonnees / carac.blocs;
    const n = carac.motsCorrectionParBloc;
    blocs.forEach((bloc, b) => {
      expect([...bloc.donnees]).toEqual([...donnees.subarray(b * parBloc, (b + 1) * parBloc)]);
      const mot = Uint8Array.from([...bloc.donnees, ...bloc.correction]);
      for (let i = 0; i < n; i++) expect(evaluer(mot, puissanceAlpha(i))).toBe(0);
    });
    const seq = sequenceFinale(donnees, carac);
    expect(seq.length).toBe(TOTAUX[v]);
    blocs.forEach((bloc, b) => {
      for (let i = 0; i < parBloc; i++) expect(seq[i * carac.blocs + b]).toBe(bloc.donnees[i]);
      for (let i = 0; i < n; i++) expect(seq[carac.motsDonnees + i * carac.blocs + b]).toBe(bloc.correction[i]);
    });
  });

  it('un mot altéré ne s’annule plus', () => {
    const donnees = new TextEncoder().encode('rejoindre-equipe');
    const mot = Uint8Array.from([...donnees, ...motsCorrection(donnees, 7)]);
    mot[3]! ^= 0x40;
    expect([0, 1, 2, 3, 4, 5, 6].some((i) => evaluer(mot, puissanceAlpha(i)) !== 0)).toBe(true);
  });
});
