// Caractères que la police du PDF ne dessine pas : un signe de remplacement par groupe lu comme un
// seul caractère, jamais une boîte vide ni un glyphe mesuré de travers.
import { describe, expect, it } from 'vitest';
import { definitionCouverte, REMPLACANT as R, texteCouvert, type Couverture } from './texte-couvert';

// Police d'essai : latin de base et Latin-1, tiret cadratin, signe de remplacement.
const couvre: Couverture = (cp) => (cp >= 0x20 && cp <= 0x7e) || (cp >= 0xa0 && cp <= 0xff) || cp === 0x2014 || cp === 0xfffd;

describe('texte couvert par la police', () => {
  it.each([
    ['texte couvert inchangé', 'Épargne — 85 000 FCFA', 'Épargne — 85 000 FCFA'],
    ['famille jointe : un seul signe', 'Famille 👨‍👩‍👧 soutenue', `Famille ${R} soutenue`],
    ['drapeau : un seul signe', 'Drapeau 🇫🇷 ici', `Drapeau ${R} ici`],
    ['deux drapeaux accolés : une suite, un signe', '🇫🇷🇨🇬', R],
    ['arabe : un signe par mot, pas par lettre', 'Nom : مرحبا بالعالم fin', `Nom : ${R} ${R} fin`],
    ['hébreu', 'שלום עולם', `${R} ${R}`],
    ['teinte de peau', 'Validé 👍🏽 ok', `Validé ${R} ok`],
    ['coche ✅', 'fait ✅.', `fait ${R}.`],
    ['touche numérotée', '1️⃣ premier', `${R} premier`],
    ['sélecteur de variante après un caractère couvert retiré', '©️ 2026', '© 2026'],
    ['espace fine insécable ramenée à une insécable', '85\u202f000', '85\u00a0000'],
    ['idéogramme', 'Prêt 中 ok', `Prêt ${R} ok`],
    ['sauts de ligne gardés', 'a ✅\nb', `a ${R}\nb`],
  ])('%s', (_cas, entree, sortie) => {
    expect(texteCouvert(entree, couvre)).toBe(sortie);
  });

  // Police de secours d'essai : lettres africaines du latin étendu et API, accents combinants, cedi.
  const secours = { police: 'Secours', couverture: (cp: number) => (cp >= 0x0100 && cp <= 0x036f) || cp === 0x20b5 };
  it.each([
    ['lettres de la police de secours, le reste dans celle du document', 'Kɔfi ɛ ₵ 5', ['K', { text: 'ɔ', font: 'Secours' }, 'fi ', { text: 'ɛ', font: 'Secours' }, ' ', { text: '₵', font: 'Secours' }, ' 5']],
    ['lettre et accent combinant ensemble dans la police de secours', 'ɛ\u0301 ok', [{ text: 'ɛ\u0301', font: 'Secours' }, ' ok']],
    ['mot entier de secours d’un seul tenant', 'ɓɗƙ', [{ text: 'ɓɗƙ', font: 'Secours' }]],
    ['ni l’une ni l’autre : un signe par suite', 'ɔ مرحبا ✅', [{ text: 'ɔ', font: 'Secours' }, ` ${R} ${R}`]],
    ['tout dans la police du document : texte inchangé', 'Épargne', 'Épargne'],
  ])('avec secours : %s', (_cas, entree, sortie) => {
    expect(texteCouvert(entree, couvre, secours)).toEqual(sortie);
  });

  it('définition avec secours : un nœud chaîne devient un texte en morceaux, un texte garde sa forme', () => {
    const d = definitionCouverte({ content: ['Kɔfi', { text: ['a ɛ', { text: 'b' }] }, { table: { body: [['ɓ']] } }] }, couvre, secours);
    expect(d.content).toEqual([
      { text: ['K', { text: 'ɔ', font: 'Secours' }, 'fi'] },
      { text: ['a ', { text: 'ɛ', font: 'Secours' }, { text: 'b' }] },
      { table: { body: [[{ text: [{ text: 'ɓ', font: 'Secours' }] }]] } },
    ]);
  });

  it('définition : textes du contenu, des tableaux, des colonnes et du pied couverts ; images et largeurs intactes', () => {
    const definition = {
      content: [
        'Titre ✅',
        { text: ['a 👍', { text: 'b 🇫🇷' }] },
        { columns: [{ text: 'c ✅' }, { image: 'data:image/png;base64,✅', fit: [1, 1] }] },
        { table: { widths: ['50%', '50%'], body: [[{ text: 'd ✅' }, 'e ✅']] } },
        { stack: ['f ✅'] },
      ],
      footer: (page: number) => ({ text: `Page ${page} ✅` }),
      info: { title: 'Titre ✅' },
    };
    const d = definitionCouverte(definition, couvre);
    expect(JSON.stringify(d.content)).toBe(JSON.stringify([
      `Titre ${R}`,
      { text: [`a ${R}`, { text: `b ${R}` }] },
      { columns: [{ text: `c ${R}` }, { image: 'data:image/png;base64,✅', fit: [1, 1] }] },
      { table: { widths: ['50%', '50%'], body: [[{ text: `d ${R}` }, `e ${R}`]] } },
      { stack: [`f ${R}`] },
    ]));
    expect(d.footer(2)).toEqual({ text: `Page 2 ${R}` });
    expect(d.info.title).toBe('Titre ✅');
    expect(definition.content[0]).toBe('Titre ✅');
  });
});
