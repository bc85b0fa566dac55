import { describe, expect, it } from 'vitest';
import { calculerReglage, pasSuivant } from '../../ui/ajuster-titre';
import { clavierOuvert, dispositionDeLargeur, estDispositionTelephone } from './disposition';

describe('classe téléphone', () => {
  it.each([
    [639, 900, false, true],
    [640, 900, false, false],
    [390, 844, true, true],
    [844, 390, true, true], // téléphone en paysage
    [920, 500, true, true],
    [921, 500, true, false],
    [920, 501, true, false],
    [844, 390, false, false], // souris : petite fenêtre large, pas téléphone
    [1280, 800, false, false],
  ])('%i × %i, pointeur grossier %s → %s', (largeur, hauteur, pointeurGrossier, attendu) => {
    expect(estDispositionTelephone({ largeur, hauteur, pointeurGrossier })).toBe(attendu);
  });

  it.each([
    [639, 'telephone'],
    [640, 'tablette'],
    [1023, 'tablette'],
    [1024, 'large'],
  ] as const)('%i px → %s', (l, d) => expect(dispositionDeLargeur(l)).toBe(d));
});

describe('clavier à l’écran', () => {
  const base = { largeur: 390, hauteurFenetre: 844, hauteurVisible: 844, focalise: null };
  it.each([
    ['rien', base, false],
    ['zone visible réduite sous 78 %', { ...base, hauteurVisible: 658 }, true],
    ['zone visible à 78 % tout juste', { ...base, hauteurVisible: 0.78 * 844 }, false],
    ['champ texte', { ...base, focalise: { tagName: 'INPUT', type: 'text' } }, true],
    ['champ sans type', { ...base, focalise: { tagName: 'input' } }, true],
    ['champ numérique', { ...base, focalise: { tagName: 'INPUT', type: 'tel' } }, true],
    ['zone de texte', { ...base, focalise: { tagName: 'TEXTAREA' } }, true],
    ['liste déroulante', { ...base, focalise: { tagName: 'SELECT' } }, true],
    ['case à cocher', { ...base, focalise: { tagName: 'INPUT', type: 'checkbox' } }, false],
    ['curseur', { ...base, focalise: { tagName: 'INPUT', type: 'range' } }, false],
    ['sélecteur de fichier', { ...base, focalise: { tagName: 'INPUT', type: 'file' } }, false],
    ['bouton', { ...base, focalise: { tagName: 'BUTTON' } }, false],
    ['640 px : jamais', { ...base, largeur: 640, hauteurVisible: 100, focalise: { tagName: 'TEXTAREA' } }, false],
  ])('%s', (_, etat, attendu) => {
    expect(clavierOuvert(etat)).toBe(attendu);
  });
});

describe('ajustement du titre sur une ligne', () => {
  // Texte dont la largeur suit la taille et l'espacement : n caractères de 0,6 em.
  const mesure = (n: number) => (r: { taillePx: number; espacementEm: number }) => n * r.taillePx * (0.6 + r.espacementEm);

  it('un titre qui tient garde la taille maximale', () => {
    expect(calculerReglage(300, mesure(10), 10, 16.5)).toEqual({ taillePx: 16.5, espacementEm: 0 });
  });

  it.each([0, 39.9])('largeur %s : aucun ajustement', (largeur) => {
    expect(calculerReglage(largeur, mesure(100), 10, 16.5)).toEqual({ taillePx: 16.5, espacementEm: 0 });
  });

  it('baisse d’abord la taille jusqu’au palier de 11,2 px', () => {
    // 20 caractères dans 150 px : 150 / 12 = 12,5 px suffisent
    const r = calculerReglage(150, mesure(20), 10, 16.5);
    expect(r.espacementEm).toBe(0);
    expect(r.taillePx).toBeCloseTo(12.5, 2);
    expect(mesure(20)(r)).toBeLessThanOrEqual(150.5);
  });

  it('puis l’espacement, puis la taille jusqu’au minimum', () => {
    // 30 caractères dans 190 px : au palier 11,2 px il faut resserrer les lettres
    const r = calculerReglage(190, mesure(30), 10, 16.5);
    expect(r.taillePx).toBe(11.2);
    expect(r.espacementEm).toBeLessThan(0);
    expect(r.espacementEm).toBeGreaterThanOrEqual(-0.04);
    const serre = calculerReglage(160, mesure(30), 10, 16.5);
    expect(serre.espacementEm).toBe(-0.04);
    expect(serre.taillePx).toBeLessThan(11.2);
  });

  it('trop long même au minimum : s’arrête au minimum et à −0,04 em', () => {
    expect(calculerReglage(50, mesure(200), 14, 20)).toEqual({ taillePx: 14, espacementEm: -0.04 });
  });

  it('au plus 60 pas', () => {
    // jamais assez étroit : 60 baisses de 0,4 px depuis 100 px
    expect(calculerReglage(40, () => 1000, 1, 100)).toEqual({ taillePx: 76, espacementEm: 0 });
  });

  it.each([
    [{ taillePx: 16.5, espacementEm: 0 }, 10, { taillePx: 16.1, espacementEm: 0 }],
    [{ taillePx: 11.5, espacementEm: 0 }, 10, { taillePx: 11.2, espacementEm: 0 }],
    [{ taillePx: 11.2, espacementEm: 0 }, 10, { taillePx: 11.2, espacementEm: -0.005 }],
    [{ taillePx: 11.2, espacementEm: -0.04 }, 10, { taillePx: 10.9, espacementEm: -0.04 }],
    [{ taillePx: 10.1, espacementEm: -0.04 }, 10, { taillePx: 10, espacementEm: -0.04 }],
    [{ taillePx: 14.2, espacementEm: 0 }, 14, { taillePx: 14, espacementEm: 0 }],
  ])('pas depuis %o (min %s)', (depuis, min, attendu) => {
    expect(pasSuivant(depuis, min)).toEqual(attendu);
  });
  it('rien à baisser : null', () => expect(pasSuivant({ taillePx: 10, espacementEm: -0.04 }, 10)).toBeNull());
});
