// Pages communes : nombre de lignes par page pour des lignes courtes ; moins, quand des lignes
// hautes ne tiendraient pas sur la feuille ; place de la fin du document sur la dernière page.
import { describe, expect, it } from 'vitest';
import { module1 } from '../../modules/module1';
import { module2 } from '../../modules/module2';
import { construireDocumentFiche } from '../construction/document-fiche';
import { construireDocumentListe } from '../construction/document-liste';
import type { DocumentA4 } from '../document-a4';
import { FORMATS, PNG_1X1, STRUCTURE, fichesModule1 } from '../essais';
import type { Orientation } from '../orientations';
import { preferencesParDefaut } from '../preferences-tableau';
import type { PageApercu } from './lignes-par-page';
import { mesureImpression } from './mesure-impression';
import { mesurePdf } from './mesure-pdf';
import { mettreEnPages, paginerDocument } from './pagination';

// 1 500 caractères en paragraphes courts, comme une note saisie ligne à ligne
const NOTE = 'Attestation retirée au guichet, bulletins vérifiés et archivés.\n'.repeat(24).slice(0, 1500);
const options = (orientation: Orientation) => ({
  titre: 'État — Objectifs', orientation, structure: STRUCTURE, formats: FORMATS, dateDocument: '14/12/2026',
});
const liste = (fiches: Parameters<typeof construireDocumentListe>[1], orientation: Orientation, module = module1) =>
  construireDocumentListe(module, fiches, { ...options(orientation), preferences: preferencesParDefaut() });
const courtes = (n: number) => fichesModule1(n).map((f, i) => ({ ...f, intitule_plan: `Plan ${i + 1}` }));
const releves = (n: number, employeur: string) =>
  Array.from({ length: n }, (_, i) => ({ ...module2.exemples[0], id: `r-${i}`, employeur_periode: `${employeur} ${i}` }));
const INTITULE = 'Préparation progressive de la retraite familiale avec rente et capital '.repeat(3).slice(0, 200);
const fiche = (orientation: Orientation, observations = NOTE, structure = STRUCTURE) =>
  construireDocumentFiche(module1, { ...fichesModule1(1)[0]!, intitule_plan: INTITULE, observations }, { ...options(orientation), structure });

/** Hauteur des lignes [debut, fin) et de ce qui les accompagne sur la page, dans chaque support. */
function depasse(doc: DocumentA4, pages: readonly PageApercu[]) {
  const defauts: string[] = [];
  for (const [nom, m] of [['PDF', mesurePdf(doc)], ['impression', mesureImpression(doc)]] as const) {
    pages.forEach((p, i) => {
      let h = m.enteteTableau + (i === pages.length - 1 ? m.fin : 0);
      for (let r = p.debut; r < p.debut + p.nombre; r++) h += m.lignes[r]!;
      const place = i === 0 ? m.capacitePremiere : m.capaciteSuivante;
      if (h > place) defauts.push(`${nom} page ${i + 1} : ${h.toFixed(0)} > ${place.toFixed(0)}`);
    });
  }
  return defauts;
}

describe('pages du document', () => {
  it.each([
    [35, 'landscape', [10, 10, 10, 5]],
    [35, 'portrait', [16, 16, 3]],
    [20, 'portrait', [16, 4]],
    [10, 'landscape', [10]],
    [0, 'portrait', [0]],
  ] as const)('%i lignes courtes en %s → %j', (n, o, tailles) => {
    expect(paginerDocument(liste(courtes(n), o)).map((p) => p.nombre)).toEqual(tailles);
  });

  const cas: [string, DocumentA4][] = [
    ['état paysage du module 1 (intitulés longs)', liste(fichesModule1(35), 'landscape')],
    ['état paysage du module 2 (employeurs sur cinq lignes)', liste(releves(35, 'Société Énergie et Services du Littoral, période 2016 à 2023'), 'landscape', module2)],
    ['état portrait, densité confort', { ...liste(fichesModule1(40), 'portrait'), densiteTableau: 'confort' }],
    ['fiche portrait à note de 1 500 caractères', fiche('portrait')],
    ['fiche paysage à note de 1 500 caractères', fiche('landscape')],
    ['fiche au titre de document de 200 caractères, logo, signature et cachet importés', {
      ...fiche('portrait', NOTE, { ...STRUCTURE, apposerSignature: true, signatureDataUrl: PNG_1X1, apposerCachet: true, cachetDataUrl: PNG_1X1, afficherLogo: true, logoDataUrl: PNG_1X1 }),
      titre: INTITULE,
    }],
  ];

  it.each(cas)('%s : chaque page tient dans le PDF comme à l’impression, lignes dans l’ordre, aucune perdue', (_cas, entree) => {
    const { document: doc, pages } = mettreEnPages(entree);
    expect(depasse(doc, pages)).toEqual([]);
    expect(pages.map((p) => p.debut)).toEqual(pages.map((_, i) => pages.slice(0, i).reduce((s, p) => s + p.nombre, 0)));
    expect(pages.reduce((s, p) => s + p.nombre, 0)).toBe(doc.lignes.length);
  });

  it('la note longue passe sur la page suivante avec la signature plutôt que de déborder', () => {
    const pages = paginerDocument(fiche('portrait'));
    const courte = paginerDocument(fiche('portrait', 'Note brève.'));
    expect(courte).toEqual([{ debut: 0, nombre: module1.champs.length }]);
    expect(pages).toEqual([
      { debut: 0, nombre: module1.champs.length - 1 },
      { debut: module1.champs.length - 1, nombre: 1 },
    ]);
  });

  const COURTES = Array.from({ length: 150 }, (_, i) => `- point ${i + 1} vérifié`).join('\n');
  const tresHautes: [string, DocumentA4][] = [
    ['liste paysage, intitulé de 6 000 caractères au milieu', liste(fichesModule1(3).map((f, i) => ({ ...f, intitule_plan: i === 1 ? NOTE.repeat(4) : 'Plan' })), 'landscape')],
    ['fiche portrait, note de 150 lignes courtes', fiche('portrait', COURTES)],
    ['fiche paysage, note de 150 lignes courtes', fiche('landscape', COURTES)],
    ['fiche portrait, note de 4 000 caractères sans saut de ligne', fiche('portrait', 'Versements constatés au relevé. '.repeat(125))],
  ];
  it.each(tresHautes)('%s : la rangée plus haute qu’une page est coupée, chaque morceau tient, rien ne manque', (_cas, doc) => {
    const { document: coupe, pages } = mettreEnPages(doc);
    expect(coupe.lignes.length).toBeGreaterThan(doc.lignes.length);
    expect(depasse(coupe, pages)).toEqual([]);
    // chaque morceau vient d'une rangée d'origine, dans l'ordre ; le texte d'origine s'y retrouve entier
    const origines = coupe.originesLignes!;
    expect([...origines].sort((a, b) => a - b)).toEqual(origines);
    const mots = (t: string) => t.replace(/\(suite\)/g, '').replace(/\s+/g, '');
    doc.lignes.forEach((ligne, r) => {
      const morceaux = coupe.lignes.filter((_, i) => origines[i] === r);
      ligne.forEach((cellule, k) => {
        const suite = morceaux.map((m) => m[k] ?? '');
        const rubrique = doc.sorte === 'fiche' ? k % 2 === 0 : k === 0;
        if (rubrique) expect(suite.slice(1).every((t) => t === '' || t === `${cellule} (suite)`)).toBe(true);
        expect(mots(rubrique ? suite[0]! : suite.join(''))).toBe(mots(cellule));
      });
    });
    expect(coupe.lignes.some((l) => l.some((c) => c.endsWith('(suite)')))).toBe(true);
  });

  it('sans rangée trop haute, le document reste le même', () => {
    const doc = fiche('portrait');
    const { document } = mettreEnPages(doc);
    expect(document.lignes).toBe(doc.lignes);
    expect(document.originesLignes).toBeUndefined();
  });
});
