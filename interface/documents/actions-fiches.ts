// Documents des fiches d'un module : construction, export PDF, impression, fiche vierge.

import { dateDuJour } from '../modules/valeurs-auto';
import type { DefinitionModule, ValeursFiche } from '../modules/types';
import { construireDocumentFiche } from './construction/document-fiche';
import { construireDocumentListe } from './construction/document-liste';
import { construireDocumentVierge } from './construction/document-vierge';
import type { FormatsDocument } from './construction/formats';
import { requeteFiche, requeteSelection, type RequeteDocument } from './construction/requetes';
import { resoudreDependances, type DependancesDocuments } from './dependances';
import type { DocumentA4, StructureDocument } from './document-a4';
import { imprimerDocument, type ResultatImpressionDocument } from './impression/imprimer-document';
import { lireOrientations, type Orientation, type PreferencesOrientation } from './orientations';
import { exporterDocumentPdf, type ResultatExport } from './pdf/export-pdf';
import { lirePreferencesTableau, type PreferencesTableau } from './preferences-tableau';

export interface ContexteDocuments extends DependancesDocuments {
  /** Identité de l'organisation (en-têtes, devise, signataire, visuels). */
  structure: StructureDocument;
  formats: FormatsDocument;
  /** Alignements du module ; lus sur l'appareil quand absents. */
  preferencesTableau?: PreferencesTableau;
  /** Orientations mémorisées ; lues sur l'appareil quand absentes. */
  orientations?: PreferencesOrientation;
}

/** « module1-portrait-1796092674485.pdf » */
export const nomFichierPdf = (idModule: string, orientation: Orientation, instant: Date) =>
  `${idModule}-${orientation}-${instant.getTime()}.pdf`;

/** Nom du PDF partagé depuis l'aperçu : « module1-portrait.pdf ». */
export const nomPartagePdf = (idModule: string, orientation: Orientation) => `${idModule}-${orientation}.pdf`;

/** Fiche individuelle pour une seule fiche de sorte « fiche », sinon état de liste. */
export function construireDocumentFiches(requete: RequeteDocument, contexte: ContexteDocuments): DocumentA4 {
  const { module, fiches, orientation } = requete;
  const options = {
    titre: requete.titre,
    orientation,
    structure: contexte.structure,
    formats: contexte.formats,
    dateDocument: dateDuJour(resoudreDependances(contexte).maintenant()),
    ...(requete.signable !== undefined ? { signable: requete.signable } : {}),
  };
  if (requete.sorte === 'fiche' && fiches.length === 1) return construireDocumentFiche(module, fiches[0]!, options);
  const preferences = contexte.preferencesTableau ?? lirePreferencesTableau(module.id);
  return construireDocumentListe(module, fiches, { ...options, preferences });
}

export function exporterFichesPdf(
  requete: RequeteDocument,
  contexte: ContexteDocuments,
  ouvrirApres = false,
): Promise<ResultatExport> {
  const doc = construireDocumentFiches(requete, contexte);
  const nom = nomFichierPdf(requete.module.id, requete.orientation, resoudreDependances(contexte).maintenant());
  return exporterDocumentPdf(doc, nom, ouvrirApres, contexte);
}

export function imprimerFiches(requete: RequeteDocument, contexte: ContexteDocuments): Promise<ResultatImpressionDocument> {
  return imprimerDocument(construireDocumentFiches(requete, contexte), contexte);
}

const orientations = (contexte: ContexteDocuments) => contexte.orientations ?? lireOrientations();

/** « Exporter PDF » de la page fiche, dans l'orientation des fiches. */
export const exporterFichePdf = (module: DefinitionModule, fiche: ValeursFiche, contexte: ContexteDocuments) =>
  exporterFichesPdf(requeteFiche(module, fiche, orientations(contexte).fiche), contexte);

/** « Imprimer » de la page fiche et « Imprimer A4 » du téléphone. */
export const imprimerFiche = (module: DefinitionModule, fiche: ValeursFiche, contexte: ContexteDocuments) =>
  imprimerFiches(requeteFiche(module, fiche, orientations(contexte).fiche), contexte);

/** « Exporter PDF sélection », dans l'orientation des listes. */
export const exporterSelectionPdf = (
  module: DefinitionModule,
  fiches: readonly ValeursFiche[],
  contexte: ContexteDocuments,
) => exporterFichesPdf(requeteSelection(module, fiches, orientations(contexte).liste), contexte);

/** Nom de la fiche vierge : « fiche-vierge-module1-landscape.pdf ». */
export const nomFicheVierge = (idModule: string, orientation: Orientation) => `fiche-vierge-${idModule}-${orientation}.pdf`;

/** Fiche vierge : orientation donnée, sinon celle mémorisée pour les fiches vierges ; jamais ouverte. */
export function exporterFicheViergePdf(
  module: DefinitionModule,
  contexte: ContexteDocuments,
  orientation?: Orientation,
): Promise<ResultatExport> {
  const o = orientation ?? orientations(contexte).vierge;
  const doc = construireDocumentVierge(module, contexte.structure, o, dateDuJour(resoudreDependances(contexte).maintenant()));
  return exporterDocumentPdf(doc, nomFicheVierge(module.id, o), false, contexte, {
    reussite: (l) => `Fiche vierge PDF générée (${l}).`,
    echec: 'Échec fiche vierge.',
    erreur: () => 'Échec fiche vierge.',
  });
}
