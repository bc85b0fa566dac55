// Hauteurs du document dans la page imprimable (points) : en-tête de la première page, tableau
// en taille du PDF, signature et pied de chaque page.

import { titreCapitales, type DocumentA4 } from '../document-a4';
import { imagesAppliquees } from '../images-document';
import {
  HAUTEUR_SECTION_MM,
  INTERLIGNE_PAGE as L,
  INTERLIGNE_TABLEAU,
  LARGEUR_ESTIMEE_MM,
  MM_EN_PT,
  PX_EN_PT,
  TAILLES_IMPRESSION as T,
} from './gabarit-impression';
import { hauteurTextes, rangees, styleTableau, textesSignature, type MesureSupport } from './mesures';

const FILET = 0.75;

/** Bande, en-tête et titre de la première page, en pixels. */
function enTete(doc: DocumentA4, largeurPx: number): number {
  const s = doc.structure;
  const logo = imagesAppliquees(s).logo;
  const colonne = (largeurPx - (logo ? T.logoLargeur : 0) - 2 * T.ecartEntete) / 2;
  const meta = [
    ...s.mentionsDroite.split(/\r?\n/).filter((l) => l.trim() !== ''),
    ...(doc.reference ? [`Réf. : ${doc.reference}`] : []),
    `Date : ${doc.dateDocument}`,
  ].map((texte) => ({ texte, taille: T.meta }));
  const grille = Math.max(
    hauteurTextes([{ texte: s.nomOrganisme, taille: T.organisme, gras: true }], colonne, L),
    hauteurTextes(meta, colonne, L),
    logo ? T.logoHauteur : 0,
  );
  const titre = hauteurTextes([{ texte: titreCapitales(doc.titre), taille: T.titre, gras: true }], largeurPx, L);
  return T.bande + T.sousBande + grille + T.sousEntete + T.filetEntete + T.apresEntete + titre + T.apresTitre;
}

/** Bloc de signature, en pixels. */
function signature(doc: DocumentA4): number {
  const { faitA, fonction, nom } = textesSignature(doc);
  const { signature: sig, cachet } = imagesAppliquees(doc.structure);
  const l = T.largeurSignature;
  let h = T.avantSignature + hauteurTextes([{ texte: faitA, taille: T.signature }], l, L);
  h += T.avantFonction + hauteurTextes([{ texte: fonction, taille: T.signature, gras: true }], l, L);
  h += sig || cachet
    ? 2 * T.margeImages + Math.max(sig ? T.signatureHauteur : 0, cachet ? T.cachetHauteur : 0) + T.importee * L
    : T.avantASigner + T.aSigner * L + T.apresASigner;
  if (nom !== '') h += T.avantNom + hauteurTextes([{ texte: nom, taille: T.signature, gras: true }], l, L);
  return h;
}

export function mesureImpression(doc: DocumentA4): MesureSupport {
  const largeurPt = LARGEUR_ESTIMEE_MM[doc.orientation] * MM_EN_PT;
  const largeurPx = largeurPt / PX_EN_PT;
  const pied = (T.avantPied + T.dansPied + 1 + T.pied * L) * PX_EN_PT;
  const page = HAUTEUR_SECTION_MM[doc.orientation] * MM_EN_PT - pied;
  const style = styleTableau(doc, largeurPt, INTERLIGNE_TABLEAU, FILET);
  const r = rangees(doc, style);
  return {
    capacitePremiere: page - enTete(doc, largeurPx) * PX_EN_PT,
    capaciteSuivante: page,
    enteteTableau: r.entete + FILET,
    lignes: r.lignes,
    style,
    fin: r.totaux + (doc.signable ? signature(doc) * PX_EN_PT : 0),
  };
}
