// Page HTML A4 imprimable d'un document : autonome, textes échappés, images data seulement.

import { MARGES_CSS, type AlignementCellule } from '../alignement';
import { COULEURS_DOCUMENT as C } from '../couleurs-document';
import { fonctionSignataire, formatA4, nomSignataire, villeSignature, type DocumentA4 } from '../document-a4';
import { geometrieA4, orientationSure } from '../geometrie';
import { imagesAppliquees } from '../images-document';
import { echapperHtml as e } from './echappement';

function feuilleDeStyle(doc: DocumentA4): string {
  const paysage = doc.orientation === 'landscape';
  return `@page{size:A4 ${paysage ? 'landscape' : 'portrait'};margin:${geometrieA4(doc.orientation).margeCssMm}mm}
body{font-family:Inter,Arial,sans-serif;color:${C.texte};background:${C.blanc};margin:0;padding:0;-webkit-print-color-adjust:exact;print-color-adjust:exact}
.bande{display:flex;height:5px;margin-bottom:10px}.bande .b{flex:0 0 74%;background:${C.bleu}}.bande .o{flex:1;background:${C.or}}
.entete{display:grid;grid-template-columns:1fr auto 1fr;gap:14px;align-items:center;padding-bottom:12px;border-bottom:2px solid ${C.bleu};margin-bottom:16px}
.org{font-weight:800;color:${C.bleu};font-size:15px}
.meta{text-align:right;font-size:11.5px;color:${C.meta};white-space:pre-line}
.logo{max-height:54px;max-width:110px;object-fit:contain}
h1{text-align:center;font-size:16px;text-transform:uppercase;margin:0 0 14px}
table{width:100%;border-collapse:collapse;border:1pt solid ${C.ligneExterieure};font-size:${paysage ? 11 : 12}px;table-layout:auto}
thead{display:table-header-group}tr{break-inside:avoid;page-break-inside:avoid}
th{background:${C.bleu};color:${C.blanc};padding:6px 7px;border:0.75pt solid ${C.ligneEntete};word-break:normal;overflow-wrap:anywhere}
td{padding:6px 7px;border:0.75pt solid ${C.ligneInterieure};word-break:normal;overflow-wrap:anywhere}
tbody tr:nth-child(even) td{background:${C.zebre}}
tbody tr.totaux td,tbody tr.totaux:nth-child(even) td{background:${C.totaux};font-weight:700}
.signature{margin:24px 0 0 auto;width:270px;text-align:center;font-size:12px;break-inside:avoid;page-break-inside:avoid}
.fonction{font-weight:700;margin-top:4px}
.images{display:flex;justify-content:center;gap:12px;margin:8px 0}
.images .sig{max-height:66px;max-width:130px;object-fit:contain}.images .cachet{max-height:76px;max-width:76px;object-fit:contain}
.importee{font-size:10px;font-style:italic;color:${C.gris}}
.vide{font-size:11px;color:${C.gris};margin:26px 0 34px}
.nom{font-weight:800;color:${C.bleu};margin-top:6px}
.pied{margin-top:20px;padding-top:8px;border-top:1px solid ${C.filet};display:flex;justify-content:space-between;font-size:10.5px;color:${C.piedPage}}`;
}

const marge = (pad: string) => (Object.hasOwn(MARGES_CSS, pad) ? MARGES_CSS[pad as AlignementCellule['pad']] : MARGES_CSS.normal);

const styleCellule = (h: string, v: string, pad: string) => `text-align:${h};vertical-align:${v};padding:${marge(pad)}`;

const VERTICAUX_CSS: readonly string[] = ['top', 'middle', 'bottom'];
const HORIZONTAUX_CSS: readonly string[] = ['left', 'center', 'right'];

/** Style d'une cellule à partir de valeurs sûres seulement (jamais de texte venu du document). */
function style(a: Partial<AlignementCellule> | undefined, hDefaut: string, densite: string): string {
  const hLu = a?.h ?? hDefaut;
  const vLu = a?.v ?? 'middle';
  const h = HORIZONTAUX_CSS.includes(hLu) ? hLu : 'left';
  const v = VERTICAUX_CSS.includes(vLu) ? vLu : 'middle';
  return styleCellule(h, v, a?.pad ?? densite);
}

function tableau(doc: DocumentA4): string {
  const n = doc.entetes.length;
  if (n === 0) return '';
  const densite = doc.densiteTableau ?? 'normal';
  const hCol = (k: number) => doc.alignements?.[k] ?? 'left';
  const entete = doc.entetes
    .map((t, k) => `<th style="${style(doc.alignementsEntetes?.[k], hCol(k), densite)}">${e(t)}</th>`)
    .join('');
  const corps = doc.lignes
    .map((ligne, r) => {
      const cellules = Array.from({ length: n }, (_, k) =>
        `<td style="${style(doc.alignementsCellules?.[r]?.[k], hCol(k), densite)}">${e(ligne[k] ?? '')}</td>`,
      );
      return `<tr>${cellules.join('')}</tr>`;
    })
    .join('');
  const totaux =
    doc.ligneTotaux && doc.ligneTotaux.length > 0
      ? `<tr class="totaux">${Array.from({ length: n }, (_, k) =>
          `<td style="${style({ v: 'middle' }, hCol(k), densite)}">${e(doc.ligneTotaux?.[k] ?? '')}</td>`,
        ).join('')}</tr>`
      : '';
  return `<table><thead><tr>${entete}</tr></thead><tbody>${corps}${totaux}</tbody></table>`;
}

function blocSignature(doc: DocumentA4): string {
  const s = doc.structure;
  const { signature, cachet } = imagesAppliquees(s);
  let milieu: string;
  if (signature || cachet) {
    const images = [
      signature ? `<img class="sig" alt="Signature" src="${e(signature)}">` : '',
      cachet ? `<img class="cachet" alt="Cachet" src="${e(cachet)}">` : '',
    ].join('');
    milieu = `<div class="images">${images}</div><div class="importee">Signature importée</div>`;
  } else {
    milieu = '<div class="vide">Signature et cachet</div>';
  }
  const nom = nomSignataire(s);
  return `<div class="signature"><div>Fait à ${e(villeSignature(s))}, le ${e(doc.dateDocument)}</div>`
    + `<div class="fonction">${e(fonctionSignataire(s))}</div>${milieu}`
    + (nom !== '' ? `<div class="nom">${e(nom)}</div>` : '')
    + '</div>';
}

export function construirePageImprimable(document: DocumentA4): string {
  const doc = { ...document, orientation: orientationSure(document.orientation) };
  const s = doc.structure;
  const { logo } = imagesAppliquees(s);
  const meta = [
    ...s.mentionsDroite.split(/\r?\n/).filter((l) => l.trim() !== ''),
    ...(doc.reference ? [`Réf. : ${doc.reference}`] : []),
    `Date : ${doc.dateDocument}`,
  ];
  return `<!doctype html><html lang="fr"><head><meta charset="utf-8"><title>${e(doc.titre)}</title>`
    + `<style>${feuilleDeStyle(doc)}</style></head><body>`
    + '<div class="bande"><div class="b"></div><div class="o"></div></div>'
    + `<div class="entete"><div class="org">${e(s.nomOrganisme)}</div>`
    + `<div>${logo ? `<img class="logo" alt="Logo" src="${e(logo)}">` : ''}</div>`
    + `<div class="meta">${meta.map(e).join('\n')}</div></div>`
    + `<h1>${e(doc.titre)}</h1>`
    + tableau(doc)
    + (doc.signable ? blocSignature(doc) : '')
    + `<div class="pied"><span></span><strong>${formatA4(doc.orientation)} · Page 1 / 1</strong></div>`
    + '</body></html>';
}
