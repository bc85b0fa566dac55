// Documents A4 : API offerte à l'espace de travail (construction, PDF, impression, visionneuse).

export type { DocumentA4, StructureDocument, SorteDocumentA4 } from './document-a4';
export type { GeometrieA4 } from './geometrie';
export { GEOMETRIES_A4, geometrieA4 } from './geometrie';
export type { AlignementCellule } from './alignement';
export type { FormatsDocument } from './construction/formats';
export type { RequeteDocument } from './construction/requetes';
export { requeteEtat, requeteFiche, requeteSelection } from './construction/requetes';
export { construireDocumentFiche } from './construction/document-fiche';
export { construireDocumentListe } from './construction/document-liste';
export { construireDocumentVierge, titreFicheVierge } from './construction/document-vierge';
export type { DependancesDocuments } from './dependances';
export {
  construireDocumentFiches,
  exporterFichePdf,
  exporterFichesPdf,
  exporterFicheViergePdf,
  exporterSelectionPdf,
  imprimerFiche,
  imprimerFiches,
  nomFichierPdf,
  nomFicheVierge,
  nomPartagePdf,
  type ContexteDocuments,
} from './actions-fiches';
export { construireDefinitionPdf } from './pdf/definition-pdf';
export { chargerGenerateur, rendrePdf } from './pdf/generateur';
export {
  exporterDocumentPdf,
  genererPdfApercu,
  partagerPdf,
  type ResultatExport,
  type PdfApercu,
} from './pdf/export-pdf';
export { imprimerDocument, type ResultatImpressionDocument } from './impression/imprimer-document';
export { construirePageImprimable } from './impression/page-imprimable';
export { imprimerHtml } from './impression/impression-cadre';
export { paginerApercu, LIGNES_PAR_PAGE, type PageApercu } from './pages/lignes-par-page';
export { libelleOrientation } from './messages';
export { VisionneuseA4, type ActionsVisionneuse, type ProprietesVisionneuse } from './visionneuse/VisionneuseA4';
