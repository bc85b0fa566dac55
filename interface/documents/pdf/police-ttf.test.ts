// Lecture des polices du générateur : caractères couverts, chasses reprises par la pagination.
import vfsModule from 'pdfmake/build/vfs_fonts';
import { describe, expect, it } from 'vitest';
import { CHASSES_ROBOTO, HAUTEUR_LIGNE_ROBOTO, chasseCaractere } from '../pages/chasses-roboto';
import { lirePolice, octetsBase64 } from './police-ttf';
import { FACES_ROBOTO } from './polices';
import { POLICE_SECOURS_GRASSE, POLICE_SECOURS_NORMALE } from './secours/police-secours.genere';

const vfs: Record<string, string> = (vfsModule as unknown as { default?: Record<string, string> }).default ?? vfsModule;
const police = (face: string) => lirePolice(octetsBase64(vfs[face]!));

describe('police TrueType', () => {
  it.each(Object.values(FACES_ROBOTO))('%s : lettres, accents, euro et signe de remplacement couverts ; émojis non', (face) => {
    const p = police(face);
    for (const c of 'Aé€—’\uFFFD\u00a0') expect(p.glyphe(c.codePointAt(0)!), c).not.toBe(0);
    for (const c of ['✅', '👍', '🇫', '\u200d', '\ufe0f', '\u202f', '中']) expect(p.glyphe(c.codePointAt(0)!), c).toBe(0);
  });

  it('la table des chasses de la pagination est celle de Roboto Regular', () => {
    const p = police(FACES_ROBOTO.normal);
    for (const [debut, chasses] of CHASSES_ROBOTO) {
      chasses.forEach((c, i) => expect(c, `U+${(debut + i).toString(16)}`).toBe(Math.round((p.chasse(debut + i) ?? 1) * 1000)));
    }
    expect(p.hauteurLigne).toBeCloseTo(HAUTEUR_LIGNE_ROBOTO, 4);
  });

  const LETTRES_AFRICAINES = 'ɔɛŋƙɗɓƴʋɲƐƆŊƘƊƁƳƲƝẹọṣẸỌṢǎǒǄǉ₵₦\u0301\u0300';
  it.each([
    ['normale', POLICE_SECOURS_NORMALE],
    ['grasse', POLICE_SECOURS_GRASSE],
  ])('police de secours %s : lettres d’Afrique de l’Ouest et centrale, chasses pas plus larges que l’estimation', (_face, base64) => {
    const p = lirePolice(octetsBase64(base64));
    const roboto = police(FACES_ROBOTO.normal);
    for (const c of LETTRES_AFRICAINES) {
      const cp = c.codePointAt(0)!;
      expect(p.glyphe(cp), c).not.toBe(0);
      // ce que Roboto dessine garde sa chasse de Roboto ; le gras est compté 4 % plus large
      if (roboto.glyphe(cp) === 0) expect(p.chasse(cp)!, c).toBeLessThanOrEqual(chasseCaractere(cp) * 1.04 + 1e-9);
    }
    expect(base64.length).toBeLessThan(100_000);
  });

  it('un fichier qui n’est pas une police est refusé', () => {
    expect(() => lirePolice(new Uint8Array(64))).toThrow(/illisible/);
  });
});
