import { describe, expect, it } from 'vitest';
import {
  aujourdhui,
  isoVersDate,
  masquerDate,
  segmentDuCurseur,
  verifierDateProgressive,
  verifierDateStricte,
} from './dates';

const FORMAT = 'Format attendu : JJ/MM/AAAA (ex. 20/11/2026).';
const MOIS = 'Le mois doit être compris entre 01 et 12.';
const ANNEE = "L'année doit être comprise entre 1900 et 2100.";
const JOUR = 'Le jour doit être compris entre 01 et 31.';
const OBLIGATOIRE = 'La date est obligatoire (format JJ/MM/AAAA).';
const inexistante = (t: string) => `La date ${t} n'existe pas dans le calendrier.`;

describe('verifierDateStricte', () => {
  it.each([
    ['20/11/2026', '2026-11-20'],
    ['  20/11/2026 ', '2026-11-20'],
    ['29/02/2028', '2028-02-29'],
    ['29/02/2000', '2000-02-29'],
    ['15/06/1905', '1905-06-15'],
    ['01/01/1900', '1900-01-01'],
    ['31/12/2100', '2100-12-31'],
  ])('%s est valide (%s)', (texte, iso) => {
    expect(verifierDateStricte(texte)).toEqual({ valide: true, iso });
  });

  it.each([
    ['20/11/26', FORMAT],
    ['2026-11-20', FORMAT],
    ['2/11/2026', FORMAT],
    ['', FORMAT],
    ['٢٠/11/2026', FORMAT],
    ['20/13/2026', MOIS],
    ['20/00/2026', MOIS],
    ['15/06/1899', ANNEE],
    ['15/06/2101', ANNEE],
    ['31/02/2026', inexistante('31/02/2026')],
    ['29/02/2027', inexistante('29/02/2027')],
    ['29/02/1900', inexistante('29/02/1900')],
    ['31/04/2026', inexistante('31/04/2026')],
    ['00/05/2026', inexistante('00/05/2026')],
    ['32/05/2026', inexistante('32/05/2026')],
    [' 31/02/2026 ', inexistante('31/02/2026')],
  ])('%s → %s', (texte, erreur) => {
    const r = verifierDateStricte(texte);
    expect(r).toEqual({ valide: false, erreur });
  });
});

describe('saisie progressive', () => {
  it('la frappe de 20112026 se masque pas à pas sans erreur', () => {
    const attendus = ['2', '20', '20/1', '20/11', '20/11/2', '20/11/20', '20/11/202', '20/11/2026'];
    let texte = '';
    const obtenus: string[] = [];
    for (const chiffre of '20112026') {
      texte = masquerDate(texte + chiffre);
      obtenus.push(texte);
      expect(verifierDateProgressive(texte, true)).toEqual({ valide: true });
    }
    expect(obtenus).toEqual(attendus);
  });

  it.each([
    ['3', false, undefined],
    ['32', false, JOUR],
    ['00', false, JOUR],
    ['01/13', false, MOIS],
    ['01/1', false, undefined],
    ['31/02/202', false, undefined],
    ['31/02/2026', false, inexistante('31/02/2026')],
    ['15/06/1899', false, ANNEE],
    ['', true, OBLIGATOIRE],
    ['   ', true, OBLIGATOIRE],
    ['', false, undefined],
  ])('%j (obligatoire %s) → %s', (texte, obligatoire, erreur) => {
    const r = verifierDateProgressive(texte, obligatoire);
    expect(r.valide).toBe(erreur === undefined);
    expect(r.erreur).toBe(erreur);
    expect(r.iso).toBeUndefined();
  });
});

describe('masquerDate', () => {
  it.each([
    ['2026-11-20', '20/11/2026'],
    ['2026-11-20T08:30', '20/11/2026'],
    [' 2026-11-20', '20/11/2026'],
    ['20-11-2026', '20/11/2026'],
    ['20.11.2026', '20/11/2026'],
    ['201120261234', '20/11/2026'],
    ['abc', ''],
    ['', ''],
    // barre supprimée par l'utilisateur : remise seulement si un chiffre suit
    ['20', '20'],
    ['201', '20/1'],
    ['20/11', '20/11'],
    ['20/112', '20/11/2'],
  ])('%j → %j', (texte, attendu) => {
    expect(masquerDate(texte)).toBe(attendu);
  });
});

describe('isoVersDate', () => {
  it.each([
    ['2026-11-20', '20/11/2026'],
    ['2026-11-20T08:30:00.000Z', '20/11/2026'],
    ['20/11/2026', '20/11/2026'],
    ['bonjour', 'bonjour'],
    ['', ''],
  ])('%j → %j', (texte, attendu) => {
    expect(isoVersDate(texte)).toBe(attendu);
  });
});

describe('aujourdhui', () => {
  it('date locale, jour et mois sur deux chiffres', () => {
    expect(aujourdhui(new Date(2026, 0, 5, 23, 59))).toBe('05/01/2026');
    expect(aujourdhui(new Date(2026, 10, 20))).toBe('20/11/2026');
  });
});

describe('segmentDuCurseur', () => {
  it.each([
    [0, 0, 2],
    [2, 0, 2],
    [3, 3, 5],
    [5, 3, 5],
    [6, 6, 10],
    [10, 6, 10],
  ])('position %i → %i..%i', (p, debut, fin) => {
    expect(segmentDuCurseur(p)).toEqual({ debut, fin });
  });
});
