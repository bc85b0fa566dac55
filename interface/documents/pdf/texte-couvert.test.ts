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
    ['deux drapeaux accolés : deux signes', '🇫🇷🇨🇬', `${R}${R}`],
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
