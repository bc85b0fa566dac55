// Page HTML A4 imprimable d'un document : autonome, textes échappés, images data seulement.
// Une section par page du PDF : en-tête du tableau, lignes entières et pied « Page n sur N ».

import type { AlignementCellule } from '../alignement';
import { fonctionSignataire, formatA4, nomSignataire, textePiedPage, villeSignature, type DocumentA4 } from '../document-a4';
import { orientationSure } from '../geometrie';
import { imagesAppliquees } from '../images-document';
import type { PageApercu } from '../pages/lignes-par-page';
import { enPt, fractionsColonnes, margesCellulePt, pourcentColonne } from '../pages/metriques-tableau';
import { mettreEnPages } from '../pages/pagination';
import { echapperHtml as e } from './echappement';
import { feuilleDeStyle, type PolicesImpression } from './style-impression';

export type { PolicesImpression };

const VERTICAUX_CSS: readonly string[] = ['top', 'middle', 'bottom'];
const HORIZONTAUX_CSS: readonly string[] = ['left', 'center', 'right'];

/** Style d'une cellule à partir de valeurs sûres seulement (jamais de texte venu du document) :
 * marges du PDF, marge propre de la cellule ajoutée en haut ou en bas comme dans le PDF. */
function style(doc: DocumentA4, a: Partial<AlignementCellule> | undefined, hDefaut: string): string {
  const hLu = a?.h ?? hDefaut;
  const vLu = a?.v ?? 'middle';
  const h = HORIZONTAUX_CSS.includes(hLu) ? hLu : 'left';
  const v = VERTICAUX_CSS.includes(vLu) ? vLu : 'middle';
  const [haut, cotes, bas] = margesCellulePt(doc, a);
  return `text-align:${h};vertical-align:${v};padding:${enPt(haut)} ${enPt(cotes)} ${enPt(bas)}`;
}

function tableau(doc: DocumentA4, page: PageApercu, derniere: boolean): string {
  const n = doc.entetes.length;
  if (n === 0) return '';
  const hCol = (k: number) => doc.alignements?.[k] ?? 'left';
  const colonnes = fractionsColonnes(doc).map((f) => `<col style="width:${pourcentColonne(f)}">`).join('');
  const entete = doc.entetes.map((t, k) => `<th style="${style(doc, doc.alignementsEntetes?.[k], hCol(k))}">${e(t)}</th>`).join('');
  let corps = '';
  for (let r = page.debut; r < page.debut + page.nombre; r++) {
    const ligne = doc.lignes[r] ?? [];
    const cellules = Array.from({ length: n }, (_, k) =>
      `<td style="${style(doc, doc.alignementsCellules?.[r]?.[k], hCol(k))}">${e(ligne[k] ?? '')}</td>`,
    );
    corps += `<tr${(doc.originesLignes?.[r] ?? r) % 2 === 1 ? ' class="zebre"' : ''}>${cellules.join('')}</tr>`;
  }
  if (derniere && doc.ligneTotaux && doc.ligneTotaux.length > 0) {
    const cellules = Array.from({ length: n }, (_, k) =>
      `<td style="${style(doc, { v: 'middle' }, hCol(k))}">${e(doc.ligneTotaux?.[k] ?? '')}</td>`,
    );
    corps += `<tr class="totaux">${cellules.join('')}</tr>`;
  }
  return `<table><colgroup>${colonnes}</colgroup><thead><tr>${entete}</tr></thead><tbody>${corps}</tbody></table>`;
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

function enTete(doc: DocumentA4): string {
  const s = doc.structure;
  const { logo } = imagesAppliquees(s);
  const meta = [
    ...s.mentionsDroite.split(/\r?\n/).filter((l) => l.trim() !== ''),
    ...(doc.reference ? [`Réf. : ${doc.reference}`] : []),
    `Date : ${doc.dateDocument}`,
  ];
  return '<div class="bande"><div class="b"></div><div class="o"></div></div>'
    + `<div class="entete"><div class="org">${e(s.nomOrganisme)}</div>`
    + `<div>${logo ? `<img class="logo" alt="Logo" src="${e(logo)}">` : ''}</div>`
    + `<div class="meta">${meta.map(e).join('\n')}</div></div>`
    + `<h1>${e(doc.titre)}</h1>`;
}

/** Page complète ; `polices` : faces du PDF, pour que la page imprimée coupe ses lignes comme lui. */
export function construirePageImprimable(document: DocumentA4, polices?: PolicesImpression): string {
  const { document: doc, pages } = mettreEnPages({ ...document, orientation: orientationSure(document.orientation) });
  const format = formatA4(doc.orientation);
  const sections = pages.map((page, p) => {
    const derniere = p === pages.length - 1;
    return '<section class="page"><div class="contenu">'
      + (p === 0 ? enTete(doc) : '')
      + tableau(doc, page, derniere)
      + (derniere && doc.signable ? blocSignature(doc) : '')
      + `</div><div class="pied"><span></span><strong>${textePiedPage(format, p + 1, pages.length)}</strong></div></section>`;
  });
  return `<!doctype html><html lang="fr"><head><meta charset="utf-8"><title>${e(doc.titre)}</title>`
    + `<style>${feuilleDeStyle(doc, polices)}</style></head><body>`
    + sections.join('')
    + '</body></html>';
}
