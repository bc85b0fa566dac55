// Hauteurs du document dans le PDF (points) : en-tête de la première page, tableau, signature.

import { titreCapitales, type DocumentA4 } from '../document-a4';
import { geometrieA4 } from '../geometrie';
import { imagesAppliquees } from '../images-document';
import { HAUTEUR_LIGNE_ROBOTO as L } from './chasses-roboto';
import { hauteurTextes, rangees, styleTableau, textesSignature, type MesureSupport } from './mesures';

const MARGE_HAUTE = 28;
const MARGE_BASSE = 42;
const FILET = 0.9;

const lignesNonVides = (lignes: readonly (string | undefined)[]) =>
  lignes.filter((l): l is string => typeof l === 'string' && l.trim() !== '');

function enTete(doc: DocumentA4, W: number): number {
  const s = doc.structure;
  const colonne = (W - 108 - 20) / 2;
  const gauche = lignesNonVides([s.nomOrganisme, ...(s.niveaux ?? [])]).map((texte) => ({ texte, taille: 9.5, gras: true }));
  const droite = lignesNonVides([
    ...s.mentionsDroite.split(/\r?\n/),
    doc.reference ? `Réf. : ${doc.reference}` : undefined,
    `Date : ${doc.dateDocument}`,
  ]).map((texte) => ({ texte, taille: 8.5 }));
  const colonnes = Math.max(
    hauteurTextes(gauche, colonne, L),
    hauteurTextes(droite, colonne, L),
    imagesAppliquees(s).logo ? 54 : 0,
  );
  const titre = hauteurTextes([{ texte: titreCapitales(doc.titre), taille: 13.5, gras: true }], W, L);
  // bandeau, colonnes, double filet, titre et leurs espaces
  return 5 + 10 + colonnes + 10 + 4 + 14 + titre + 12;
}

function signature(doc: DocumentA4): number {
  const { faitA, fonction, nom } = textesSignature(doc);
  const { signature: sig, cachet } = imagesAppliquees(doc.structure);
  let h = 22 + hauteurTextes([{ texte: faitA, taille: 8.5 }], 240, L) + 5;
  h += hauteurTextes([{ texte: fonction, taille: 10, gras: true }], 240, L) + 8;
  h += sig || cachet ? 2 + Math.max(sig ? 64 : 0, cachet ? 72 : 0) + 6 + 7 * L + 4 : 18 + 8 * L + 32;
  if (nom !== '') h += hauteurTextes([{ texte: nom, taille: 10, gras: true }], 240, L);
  return h;
}

export function mesurePdf(doc: DocumentA4): MesureSupport {
  const g = geometrieA4(doc.orientation);
  const W = g.largeurUtilePt;
  // Un peu de place gardée : l'estimation ne doit jamais déborder de la page.
  const page = (g.hauteurPt - MARGE_HAUTE - MARGE_BASSE) * 0.98;
  const style = styleTableau(doc, W, L, FILET);
  const r = rangees(doc, style);
  return {
    capacitePremiere: page - enTete(doc, W),
    capaciteSuivante: page,
    enteteTableau: r.entete + FILET,
    lignes: r.lignes,
    style,
    fin: r.totaux + (doc.signable ? signature(doc) : 0),
  };
}
