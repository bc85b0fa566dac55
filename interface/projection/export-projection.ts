// Export du PDF « Projection retraite » : rendu par le générateur des documents, enregistrement.
import { rendrePdf } from '../documents/pdf/generateur';
import { enregistrerFichier } from '../hote/fichiers';
import { texteErreur } from '../hote/pont-hote';
import { definitionProjectionPdf, type DocumentProjection } from './document-projection';

export async function exporterProjectionPdf(doc: DocumentProjection, nomFichier: string): Promise<{ ok: boolean; message: string }> {
  try {
    const base64 = await rendrePdf(definitionProjectionPdf(doc)).catch((e: unknown) => {
      if (!doc.image && !doc.graphique) throw e;
      return rendrePdf(definitionProjectionPdf({ ...doc, image: undefined, graphique: undefined }));
    });
    const r = await enregistrerFichier(nomFichier, 'application/pdf', base64, false);
    return { ok: r.ok, message: r.message || 'PDF « Projection retraite » enregistré.' };
  } catch (e) {
    return { ok: false, message: `Erreur export PDF : ${texteErreur(e)}` };
  }
}
