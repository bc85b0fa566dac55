// Entrée commune du PDF, de la page imprimable et de l'aperçu A4.

import type { AlignementCellule, AlignementHorizontal, Densite } from './alignement';
import type { Orientation } from './orientations';

/** Champs de l'identité de l'organisation lus par les documents. */
export interface StructureDocument {
  nomOrganisme: string;
  niveaux?: readonly string[];
  /** Bloc droit de l'en-tête, sur plusieurs lignes. */
  mentionsDroite: string;
  /** Devise affichée après les montants. */
  devise: string;
  villeSignature: string;
  signataireTitre: string;
  signataireNom: string;
  signataireFonction: string;
  afficherLogo: boolean;
  apposerSignature: boolean;
  apposerCachet: boolean;
  logoDataUrl?: string;
  signatureDataUrl?: string;
  cachetDataUrl?: string;
}

/** Sorte de document produit : fiche d'une seule fiche, état de liste, fiche vierge. */
export type SorteDocumentA4 = 'fiche' | 'liste' | 'vierge';

export interface DocumentA4 {
  /** Imprimé en capitales. */
  titre: string;
  /** « Réf. : … » dans l'en-tête quand non vide. */
  reference?: string;
  /** JJ/MM/AAAA, jour de génération. */
  dateDocument: string;
  structure: StructureDocument;
  entetes: readonly string[];
  /** Cellules déjà formatées. */
  lignes: readonly (readonly string[])[];
  ligneTotaux?: readonly string[];
  alignements?: readonly AlignementHorizontal[];
  alignementsEntetes?: readonly AlignementCellule[];
  alignementsCellules?: readonly (readonly AlignementCellule[])[];
  /** Largeurs (« 34% ») ; prises seulement avec une entrée par colonne. */
  largeursColonnes?: readonly string[];
  densiteTableau?: Densite;
  signable: boolean;
  orientation: Orientation;
  /** Sorte du document ; « fiche » met en gras les colonnes de rubriques de l'aperçu. */
  sorte?: SorteDocumentA4;
  /** Rang d'origine de chaque ligne quand des lignes trop hautes ont été coupées (zébrure). */
  originesLignes?: readonly number[];
}

/** Libellé de format : « A4 Portrait » ou « A4 Paysage ». */
export const formatA4 = (orientation: Orientation): string =>
  orientation === 'landscape' ? 'A4 Paysage' : 'A4 Portrait';

/** « A4 Portrait · Page 2 sur 3 » : pied de chaque page du PDF et de la page imprimée. */
export const textePiedPage = (format: string, page: number, total: number) => `${format} · Page ${page} sur ${total}`;

/** « Fait à … » : la ville, ou huit blancs soulignés à remplir. */
export const villeSignature = (structure: StructureDocument): string =>
  structure.villeSignature.trim() === '' ? '________' : structure.villeSignature;

export const fonctionSignataire = (structure: StructureDocument): string =>
  structure.signataireFonction.trim() === '' ? 'Le Responsable' : structure.signataireFonction;

/** Titre et nom du signataire, parties vides retirées ; vide s'il n'y a ni l'un ni l'autre. */
export const nomSignataire = (structure: StructureDocument): string =>
  [structure.signataireTitre, structure.signataireNom].map((t) => t.trim()).filter((t) => t !== '').join(' ');

/** Texte du titre de document mis en capitales. */
export const titreCapitales = (titre: string): string => titre.toLocaleUpperCase('fr');
