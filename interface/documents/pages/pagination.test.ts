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
import { paginerDocument } from './pagination';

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
      // une ligne seule trop haute pour toute page est la seule exception
      if (h > place && p.nombre > 1) defauts.push(`${nom} page ${i + 1} : ${h.toFixed(0)} > ${place.toFixed(0)}`);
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

  it.each(cas)('%s : chaque page tient dans le PDF comme à l’impression, lignes dans l’ordre, aucune perdue', (_cas, doc) => {
    const pages = paginerDocument(doc);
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

  it('une ligne plus haute qu’une page a sa page à elle ; la fin du document suit sur une page de plus', () => {
    const doc = liste(fichesModule1(3).map((f, i) => ({ ...f, intitule_plan: i === 1 ? NOTE.repeat(4) : 'Plan' })), 'landscape');
    expect(paginerDocument(doc)).toEqual([
      { debut: 0, nombre: 1 },
      { debut: 1, nombre: 1 },
      { debut: 2, nombre: 1 },
    ]);
  });
});
