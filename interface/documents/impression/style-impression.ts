// Feuille de style de la page imprimable : une section par page A4, tableau aux largeurs fixes
// et aux tailles du PDF, police Roboto du PDF quand elle est fournie.

import { COULEURS_DOCUMENT as C } from '../couleurs-document';
import type { DocumentA4 } from '../document-a4';
import { geometrieA4 } from '../geometrie';
import {
  HAUTEUR_SECTION_MM,
  INTERLIGNE_PAGE,
  INTERLIGNE_TABLEAU,
  TAILLES_IMPRESSION as T,
} from '../pages/gabarit-impression';
import { taillePoliceTableau } from '../pages/metriques-tableau';

/** Faces de la police du PDF, en base64 (TrueType). */
export interface PolicesImpression {
  normale: string;
  grasse: string;
}

const FAMILLE = 'Roboto Document';
const BASE64 = /^[A-Za-z0-9+/]+=*$/;

function facesPolice(polices: PolicesImpression | undefined): string {
  if (!polices || !BASE64.test(polices.normale) || !BASE64.test(polices.grasse)) return '';
  const face = (base64: string, graisse: string) =>
    `@font-face{font-family:"${FAMILLE}";src:url(data:font/ttf;base64,${base64}) format("truetype");font-weight:${graisse}}`;
  return face(polices.normale, '100 500') + face(polices.grasse, '600 900') + '\n';
}

export function feuilleDeStyle(doc: DocumentA4, polices?: PolicesImpression): string {
  const o = doc.orientation;
  const px = (v: number) => `${v}px`;
  return `${facesPolice(polices)}@page{size:A4 ${o};margin:${geometrieA4(o).margePt}pt}
body{font-family:"${FAMILLE}",Inter,Arial,sans-serif;color:${C.texte};background:${C.blanc};margin:0;padding:0;line-height:${INTERLIGNE_PAGE};-webkit-print-color-adjust:exact;print-color-adjust:exact}
.page{box-sizing:border-box;min-height:${HAUTEUR_SECTION_MM[o]}mm;display:flex;flex-direction:column;justify-content:space-between;break-after:page;page-break-after:always}
.page:last-child{break-after:auto;page-break-after:auto}
.bande{display:flex;height:${px(T.bande)};margin-bottom:${px(T.sousBande)}}.bande .b{flex:0 0 74%;background:${C.bleu}}.bande .o{flex:1;background:${C.or}}
.entete{display:grid;grid-template-columns:1fr auto 1fr;gap:${px(T.ecartEntete)};align-items:center;padding-bottom:${px(T.sousEntete)};border-bottom:${px(T.filetEntete)} solid ${C.bleu};margin-bottom:${px(T.apresEntete)}}
.org{font-weight:800;color:${C.bleu};font-size:${px(T.organisme)}}
.meta{text-align:right;font-size:${px(T.meta)};color:${C.meta};white-space:pre-line}
.logo{max-height:${px(T.logoHauteur)};max-width:${px(T.logoLargeur)};object-fit:contain}
h1{text-align:center;font-size:${px(T.titre)};text-transform:uppercase;margin:0 0 ${px(T.apresTitre)}}
table{width:100%;table-layout:fixed;border-collapse:collapse;border:1pt solid ${C.ligneExterieure};font-size:${taillePoliceTableau(o, doc.entetes.length)}pt;line-height:${INTERLIGNE_TABLEAU}}
th,td{white-space:pre-line;word-break:normal;overflow-wrap:break-word;word-wrap:break-word;hyphens:manual}
th{background:${C.bleu};color:${C.blanc};font-weight:700;border:0.75pt solid ${C.ligneEntete}}
td{border:0.75pt solid ${C.ligneInterieure}}
tr.zebre td{background:${C.zebre}}
tr.totaux td{background:${C.totaux};font-weight:700}
.signature{margin:${px(T.avantSignature)} 0 0 auto;width:${px(T.largeurSignature)};text-align:center;font-size:${px(T.signature)};break-inside:avoid;page-break-inside:avoid}
.fonction{font-weight:700;margin-top:${px(T.avantFonction)}}
.images{display:flex;justify-content:center;gap:12px;margin:${px(T.margeImages)} 0}
.images .sig{max-height:${px(T.signatureHauteur)};max-width:130px;object-fit:contain}.images .cachet{max-height:${px(T.cachetHauteur)};max-width:${px(T.cachetHauteur)};object-fit:contain}
.importee{font-size:${px(T.importee)};font-style:italic;color:${C.gris}}
.vide{font-size:${px(T.aSigner)};color:${C.gris};margin:${px(T.avantASigner)} 0 ${px(T.apresASigner)}}
.nom{font-weight:800;color:${C.bleu};margin-top:${px(T.avantNom)}}
.pied{margin-top:${px(T.avantPied)};padding-top:${px(T.dansPied)};border-top:1px solid ${C.filet};display:flex;justify-content:space-between;font-size:${px(T.pied)};color:${C.piedPage}}`;
}
