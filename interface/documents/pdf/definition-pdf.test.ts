// Définition déclarative du PDF : en-tête, tableau, signature, pied de page.
import { describe, expect, it } from 'vitest';
import type { DocumentA4 } from '../document-a4';
import { PNG_1X1, STRUCTURE } from '../essais';
import { construireDefinitionPdf } from './definition-pdf';
import { policesRoboto } from './polices';
import { margeCellule, paddingCellules, taillePoliceTableau } from './tableau-pdf';
import type { DispositionTableau, NoeudTableau } from './types-pdf';

type Objet = Record<string, any>;

const doc = (surcharge: Partial<DocumentA4> = {}): DocumentA4 => ({
  titre: 'État — <b>Plans</b>',
  dateDocument: '14/12/2026',
  structure: STRUCTURE,
  entetes: ['A', 'B', 'C'],
  lignes: [['1', '2', '3'], ['4', '5', '6'], ['7', '8', '9']],
  ligneTotaux: ['TOTAL (3)', '', '15'],
  alignements: ['left', 'center', 'right'],
  signable: true,
  orientation: 'landscape',
  ...surcharge,
});

const contenu = (d: DocumentA4) => construireDefinitionPdf(d).content as Objet[];
const tableau = (d: DocumentA4) => contenu(d).find((c) => c.table) as Objet;
const signature = (d: DocumentA4) => JSON.stringify(contenu(d).find((c) => c.unbreakable));

describe('page et en-tête', () => {
  it.each([
    ['portrait', 399, 140, 539],
    ['landscape', 582, 204, 786],
  ] as const)('%s : bandeau %i + %i pt, double filet sur %i pt', (orientation, bleu, or, W) => {
    const d = construireDefinitionPdf(doc({ orientation }));
    expect(d.pageOrientation).toBe(orientation);
    expect(d.pageMargins).toEqual([28, 28, 28, 42]);
    const [bande, , filets, titre] = d.content as Objet[];
    expect(bande!.canvas.map((r: Objet) => r.w)).toEqual([bleu, or]);
    expect(filets!.canvas.map((l: Objet) => [l.x2, l.y1, l.lineWidth])).toEqual([[W, 0, 1.5], [W, 3, 0.8]]);
    expect(titre!.text).toBe('ÉTAT — <B>PLANS</B>');
  });

  it('orientation inconnue : portrait', () => {
    const d = construireDefinitionPdf(doc({ orientation: 'oblique' as never }));
    expect(d.pageOrientation).toBe('portrait');
    expect(d.defaultStyle.fontSize).toBe(9);
  });

  it('pied « A4 Paysage · Page n sur N » à droite', () => {
    const pied = construireDefinitionPdf(doc()).footer(1, 3) as Objet;
    expect(pied.columns[1].text).toBe('A4 Paysage · Page 1 sur 3');
    expect(pied.margin).toEqual([28, 8, 28, 16]);
  });

  it('méta à droite : mentions, référence, date ; lignes vides retirées ; logo seulement si affiché', () => {
    const avecLogo = { ...STRUCTURE, logoDataUrl: PNG_1X1, niveaux: ['Direction', ''] };
    const [, colonnes] = contenu(doc({ reference: 'PLA-1', structure: avecLogo }));
    expect(colonnes!.columns[0].text).toBe('Famille Okemba\nDirection');
    expect(colonnes!.columns[1]).toEqual({ width: 108, text: '' });
    expect(colonnes!.columns[2].text).toBe('République du Congo\nDevise : FCFA (XAF)\nRéf. : PLA-1\nDate : 14/12/2026');
    const [, affiche] = contenu(doc({ structure: { ...avecLogo, afficherLogo: true } }));
    expect(affiche!.columns[1]).toMatchObject({ image: PNG_1X1, fit: [96, 54] });
    const [, webp] = contenu(doc({ structure: { ...avecLogo, afficherLogo: true, logoDataUrl: 'data:image/webp;base64,AAAA' } }));
    expect(webp!.columns[1].image).toBeUndefined();
  });
});

describe('tableau', () => {
  it('en-tête répété, lignes insécables, zébrure des lignes paires, totaux gris', () => {
    const t = tableau(doc());
    expect(t.table.headerRows).toBe(1);
    expect(t.table.dontBreakRows).toBe(true);
    const [entete, l1, l2, l3, totaux] = t.table.body as Objet[][];
    expect(entete![0]).toMatchObject({ text: 'A', bold: true, color: '#FFFFFF', fillColor: '#1D3F91' });
    expect([l1![0]!.fillColor, l2![0]!.fillColor, l3![0]!.fillColor]).toEqual([undefined, '#F8FAFC', undefined]);
    expect(totaux!.map((c) => [c.fillColor, c.bold, c.alignment])).toEqual([
      ['#E4E7EC', true, 'left'], ['#E4E7EC', true, 'center'], ['#E4E7EC', true, 'right'],
    ]);
  });

  it('alignement : cellule, sinon colonne, sinon gauche ; cellules manquantes complétées', () => {
    const t = tableau(doc({
      alignements: undefined,
      lignes: [['1'], ['4', '5', '6', '7']],
      alignementsCellules: [[], [{ h: 'right', v: 'top', pad: 'confort' }]],
      ligneTotaux: [],
    }));
    const [, l1, l2] = t.table.body as Objet[][];
    expect(l1!.map((c) => c.text)).toEqual(['1', '', '']);
    expect(l2!.map((c) => c.text)).toEqual(['4', '5', '6']);
    expect(l2![0]).toMatchObject({ alignment: 'right', margin: [0, 0, 0, 8] });
    expect(l1![0]!.alignment ?? 'left').toBe('left');
    expect(t.table.body).toHaveLength(3);
  });

  // parts égales écrites en pourcentages : une colonne au long mot ne s'élargit pas aux dépens des autres
  it.each([
    [['34%', '66%'], ['33.3333%', '33.3333%', '33.3333%']],
    [['20%', '30%', 'large'], ['33.3333%', '33.3333%', '33.3333%']],
    [['20%', '30%', '50%'], ['20%', '30%', '50%']],
  ])('largeurs %j → %j', (largeurs, attendu) => {
    expect(tableau(doc({ largeursColonnes: largeurs })).table.widths).toEqual(attendu);
  });

  it('filets : épais en haut, sous l’en-tête, en bas et sur les bords ; extérieurs plus sombres', () => {
    const t = tableau(doc());
    const d = t.layout as DispositionTableau;
    const noeud: NoeudTableau = t as unknown as NoeudTableau;
    const n = t.table.body.length;
    expect([0, 1, 2, n].map((i) => d.hLineWidth(i, noeud))).toEqual([0.9, 0.9, 0.65, 0.9]);
    expect([0, 1, 3].map((i) => d.vLineWidth(i, noeud))).toEqual([0.9, 0.65, 0.9]);
    expect([0, 1, n].map((i) => d.hLineColor(i, noeud))).toEqual(['#64748B', '#94A3B8', '#64748B']);
    expect([0, 2, 3].map((i) => d.vLineColor(i, noeud))).toEqual(['#64748B', '#94A3B8', '#64748B']);
  });

  it('un tableau par page, chacun avec sa rangée d’en-tête ; saut de page avant les suivants ; totaux au dernier', () => {
    const lignes = Array.from({ length: 35 }, (_, i) => [`L${i + 1}`, 'x', String(i)]);
    const tableaux = contenu(doc({ lignes })).filter((c) => c.table);
    expect(tableaux.map((t) => t.table.body.length)).toEqual([11, 11, 11, 7]);
    expect(tableaux.map((t) => t.pageBreak)).toEqual([undefined, 'before', 'before', 'before']);
    expect(tableaux.every((t) => t.table.body[0][0].text === 'A' && t.table.headerRows === 1)).toBe(true);
    expect(tableaux[1]!.table.body[1].map((c: Objet) => c.text)).toEqual(['L11', 'x', '10']);
    // zébrure du document entier : la ligne 12 (index 11) reste grisée en page 2
    expect(tableaux[1]!.table.body[2][0].fillColor).toBe('#F8FAFC');
    expect(tableaux[3]!.table.body.at(-1)[0].text).toBe('TOTAL (3)');
  });

  it('sans colonnes : pas de tableau', () => {
    expect(tableau(doc({ entetes: [], lignes: [] }))).toBeUndefined();
  });

  it.each([
    ['portrait', 6, 8.2], ['portrait', 5, 9], ['landscape', 8, 8], ['landscape', 7, 8.5], ['portrait', 0, 9],
  ] as const)('police %s %i colonnes : %f pt', (o, n, taille) => {
    expect(taillePoliceTableau(o, n)).toBe(taille);
  });

  it.each([
    ['landscape', 'compact', 3, 3.5], ['landscape', 'normal', 4.8, 5], ['landscape', 'confort', 7.2, 7.5],
    ['portrait', 'compact', 3, 3.5], ['portrait', 'normal', 4.8, 4.5], ['portrait', 'confort', 7.2, 7], ['portrait', 'inconnue', 4.8, 4.5],
  ] as const)('marges %s %s : %f × %f', (o, densite, vertical, horizontal) => {
    expect(paddingCellules(o, densite)).toEqual({ vertical, horizontal });
  });

  it.each([
    [{ v: 'top', pad: 'confort' }, [0, 0, 0, 8]],
    [{ v: 'bottom', pad: 'compact' }, [0, 3, 0, 0]],
    [{ v: 'middle', pad: 'confort' }, [0, 4, 0, 4]],
    [{ v: 'middle', pad: 'normal' }, undefined],
  ] as const)('alignement vertical %j → marges %j', (a, attendu) => {
    expect(margeCellule(a)).toEqual(attendu);
  });
});

describe('signature', () => {
  it('ville vide : huit blancs soulignés ; fonction vide : « Le Responsable » ; sans image : « Signature et cachet »', () => {
    const s = signature(doc({ structure: { ...STRUCTURE, villeSignature: ' ', signataireFonction: '' } }));
    expect(s).toContain('Fait à ________, le 14/12/2026');
    expect(s).toContain('Le Responsable');
    expect(s).toContain('Signature et cachet');
    expect(s).not.toContain('Signature importée');
  });

  it('images apposées : rangée d’images et « Signature importée » ; titre et nom joints', () => {
    const structure = {
      ...STRUCTURE, apposerCachet: true, cachetDataUrl: PNG_1X1, apposerSignature: false, signatureDataUrl: PNG_1X1,
      signataireTitre: 'M.', signataireNom: 'Okemba',
    };
    const s = JSON.parse(signature(doc({ structure }))) as Objet;
    const pile = s.columns[1].stack as Objet[];
    expect(s.columns[1].width).toBe(240);
    const rangee = pile.find((p) => p.columns);
    expect(rangee!.columns.filter((c: Objet) => c.image).map((c: Objet) => c.fit)).toEqual([[72, 72]]);
    expect(pile.map((p) => p.text)).toContain('Signature importée');
    expect(pile[pile.length - 1]).toMatchObject({ text: 'M. Okemba', bold: true, color: '#1D3F91' });
  });

  it('document non signable : pas de bloc', () => {
    expect(signature(doc({ signable: false }))).toBeUndefined();
  });
});

it('polices : une face absente du magasin retombe sur la régulière', () => {
  expect(policesRoboto({ 'Roboto-Regular.ttf': 'x', 'Roboto-Medium.ttf': 'y' })).toEqual({
    Roboto: { normal: 'Roboto-Regular.ttf', bold: 'Roboto-Medium.ttf', italics: 'Roboto-Regular.ttf', bolditalics: 'Roboto-Regular.ttf' },
  });
});
