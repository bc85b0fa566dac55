// Export, aperçu et partage d'un document A4 en PDF.

import { resoudreDependances, type DependancesDocuments } from '../dependances';
import type { DocumentA4 } from '../document-a4';
import { orientationSure } from '../geometrie';
import { avecRemarque, erreurExport, messageEnregistrement } from '../messages';
import { remarqueImages } from './images-pdf';
import { rendreDocumentPdf } from './rendu-document';
import type { DefinitionPdf } from './types-pdf';

export const TYPE_PDF = 'application/pdf';

export interface ResultatExport {
  ok: boolean;
  /** Texte prêt pour la ligne d'état du module. */
  message: string;
  chemin?: string;
  definition?: DefinitionPdf;
  /** Images laissées de côté (« Image illisible laissée de côté : logo. »), ou vide. */
  remarque: string;
}

export const avecExtensionPdf = (nom: string) => (/\.pdf$/i.test(nom) ? nom : `${nom}.pdf`);

export interface MessagesExport {
  reussite: (libelleOrientation: string) => string;
  echec: string;
  /** Message d'un échec du rendu. */
  erreur: (e: unknown) => string;
}

export const MESSAGES_EXPORT_FICHES: MessagesExport = {
  reussite: (l) => `Export PDF terminé (${l}).`,
  echec: "Échec de l'export PDF.",
  erreur: erreurExport,
};

/** Construit, rend, puis enregistre sous le nom donné (« .pdf » ajouté s'il manque). */
export async function exporterDocumentPdf(
  doc: DocumentA4,
  nomFichier: string,
  ouvrirApres = false,
  dependances: DependancesDocuments = {},
  messages: MessagesExport = MESSAGES_EXPORT_FICHES,
): Promise<ResultatExport> {
  const d = resoudreDependances(dependances);
  const orientation = orientationSure(doc.orientation);
  let rendu;
  try {
    rendu = await rendreDocumentPdf(doc, d.rendreDocument, d.decodeur);
  } catch (e) {
    return { ok: false, message: messages.erreur(e), remarque: '' };
  }
  const remarque = remarqueImages(rendu.ecartees);
  let r;
  try {
    r = await d.enregistrer(avecExtensionPdf(nomFichier), TYPE_PDF, rendu.base64, ouvrirApres);
  } catch (e) {
    return { ok: false, message: avecRemarque(messages.erreur(e), remarque), definition: rendu.definition, remarque };
  }
  const message = messageEnregistrement(r, orientation, messages.reussite, messages.echec);
  return {
    ok: r.ok,
    message: avecRemarque(message, remarque),
    ...(r.chemin !== undefined ? { chemin: r.chemin } : {}),
    definition: rendu.definition,
    remarque,
  };
}

export interface PdfApercu {
  ok: boolean;
  base64: string;
  definition?: DefinitionPdf;
  message?: string;
  remarque: string;
}

/** PDF du document pour l'aperçu (partage) ; jamais de rejet. */
export async function genererPdfApercu(doc: DocumentA4, dependances: DependancesDocuments = {}): Promise<PdfApercu> {
  const d = resoudreDependances(dependances);
  try {
    const rendu = await rendreDocumentPdf(doc, d.rendreDocument, d.decodeur);
    return { ok: true, base64: rendu.base64, definition: rendu.definition, remarque: remarqueImages(rendu.ecartees) };
  } catch (e) {
    return { ok: false, base64: '', message: erreurExport(e), remarque: '' };
  }
}

export const MESSAGE_PARTAGE_IMPOSSIBLE = 'Partage PDF impossible.';

/** Partage d'un PDF déjà produit, ou produit ici ; « Partage PDF impossible. » sur toute erreur. */
export async function partagerPdf(
  base64: string,
  nomFichier: string,
  titre: string,
  dependances: DependancesDocuments = {},
): Promise<{ ok: boolean; message: string }> {
  const d = resoudreDependances(dependances);
  try {
    const r = await d.partager(nomFichier, TYPE_PDF, base64, titre);
    return { ok: r.ok, message: r.message };
  } catch {
    return { ok: false, message: MESSAGE_PARTAGE_IMPOSSIBLE };
  }
}
