// Impression d'un document : le PDF est d'abord produit (un échec arrête tout), puis la page imprimable part vers l'impression.

import { resoudreDependances, type DependancesDocuments } from '../dependances';
import type { DocumentA4 } from '../document-a4';
import { orientationSure } from '../geometrie';
import { avecRemarque, erreurImpression, messageEnregistrement } from '../messages';
import { remarqueImages } from '../pdf/images-pdf';
import { rendreDocumentPdf } from '../pdf/rendu-document';
import type { DefinitionPdf } from '../pdf/types-pdf';
import { construirePageImprimable } from './page-imprimable';

export interface ResultatImpressionDocument {
  ok: boolean;
  /** Texte prêt pour la ligne d'état du module. */
  message: string;
  definition?: DefinitionPdf;
  remarque: string;
}

export async function imprimerDocument(
  doc: DocumentA4,
  dependances: DependancesDocuments = {},
): Promise<ResultatImpressionDocument> {
  const d = resoudreDependances(dependances);
  const orientation = orientationSure(doc.orientation);
  let rendu;
  try {
    rendu = await rendreDocumentPdf(doc, d.rendreDocument, d.decodeur);
  } catch (e) {
    return { ok: false, message: erreurImpression(e), remarque: '' };
  }
  const remarque = remarqueImages(rendu.ecartees);
  const polices = await d.polices().catch(() => undefined);
  let r;
  try {
    r = await d.imprimer(construirePageImprimable(rendu.document, polices), rendu.document.titre);
  } catch (e) {
    return { ok: false, message: avecRemarque(erreurImpression(e), remarque), definition: rendu.definition, remarque };
  }
  // Annulée dans la boîte, ou en échec avec son motif : le message de l'issue tel quel.
  const message = r.annulee
    ? r.message
    : r.ok
      ? messageEnregistrement(r, orientation, (l) => `Impression prête (${l}).`, 'Impression impossible.')
      : r.message || 'Impression impossible.';
  return { ok: r.ok, message: avecRemarque(message, remarque), definition: rendu.definition, remarque };
}
