// Pages communes au PDF, à la page imprimable et à l'aperçu : au plus 16 lignes par page en
// portrait et 10 en paysage, moins quand des lignes hautes ne tiendraient pas sur la feuille
// (PDF ou page imprimée) ; la dernière page garde la place des totaux et de la signature.

import type { DocumentA4 } from '../document-a4';
import { orientationSure } from '../geometrie';
import { paginerApercu, LIGNES_PAR_PAGE, type PageApercu } from './lignes-par-page';
import { mesureImpression } from './mesure-impression';
import { mesurePdf } from './mesure-pdf';
import type { MesureSupport } from './mesures';
import { scinderLignesHautes } from './scission';

export interface DocumentEnPages {
  /** Le document aux rangées trop hautes coupées : ses lignes sont celles que comptent les pages. */
  document: DocumentA4;
  pages: PageApercu[];
}

const mesures = (doc: DocumentA4): MesureSupport[] => [mesurePdf(doc), mesureImpression(doc)];

/** Rangées trop hautes coupées, puis pages : ce que montrent le PDF, la page imprimée et l'aperçu. */
export function mettreEnPages(document: DocumentA4): DocumentEnPages {
  const doc = { ...document, orientation: orientationSure(document.orientation) };
  if (doc.entetes.length === 0 || doc.lignes.length === 0) return { document: doc, pages: paginerApercu(doc.lignes.length, doc.orientation) };
  const supports = mesures(doc);
  const coupe = scinderLignesHautes(doc, supports);
  return { document: coupe, pages: paginer(coupe, coupe === doc ? supports : mesures(coupe)) };
}

/** Pages d'un document dont les rangées tiennent chacune sur une page. */
export function paginerDocument(document: DocumentA4): PageApercu[] {
  const doc = { ...document, orientation: orientationSure(document.orientation) };
  if (doc.entetes.length === 0 || doc.lignes.length === 0) return paginerApercu(doc.lignes.length, doc.orientation);
  return paginer(doc, mesures(doc));
}

function paginer(doc: DocumentA4, supports: readonly MesureSupport[]): PageApercu[] {
  const r = doc.lignes.length;
  const parPage = LIGNES_PAR_PAGE[doc.orientation];

  /** Les lignes [debut, fin) tiennent-elles sur la page, dans chaque support ? */
  const tient = (debut: number, fin: number, premiere: boolean, derniere: boolean) =>
    supports.every((m) => {
      let h = m.enteteTableau + (derniere ? m.fin : 0);
      for (let i = debut; i < fin; i++) h += m.lignes[i]!;
      return h <= (premiere ? m.capacitePremiere : m.capaciteSuivante);
    });

  const pages: PageApercu[] = [];
  for (let debut = 0; debut < r; ) {
    // Au moins une ligne par page, même trop haute pour elle.
    let fin = debut + 1;
    while (fin < r && fin - debut < parPage && tient(debut, fin + 1, pages.length === 0, false)) fin += 1;
    pages.push({ debut, nombre: fin - debut });
    debut = fin;
  }

  // Fin du document trop haute pour la dernière page : ses dernières lignes passent sur une page de plus.
  const derniere = pages[pages.length - 1]!;
  const finDoc = derniere.debut + derniere.nombre;
  if (!tient(derniere.debut, finDoc, pages.length === 1, true)) {
    // Le moins de lignes possible sur la page ajoutée ; aucune si même une seule ne tient pas avec la fin.
    let m = 1;
    while (m < derniere.nombre && !tient(finDoc - m, finDoc, false, true)) m += 1;
    if (m === derniere.nombre) m = 0;
    derniere.nombre -= m;
    pages.push({ debut: finDoc - m, nombre: m });
  }
  return pages;
}
