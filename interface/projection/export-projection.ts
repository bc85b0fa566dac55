// Export du PDF « Projection retraite » : rendu par le générateur des documents, enregistrement.
import { rendrePdf } from '../documents/pdf/generateur';
import { enregistrerFichier } from '../hote/fichiers';
import { texteErreur } from '../hote/pont-hote';
import { definitionProjectionPdf, type DocumentProjection } from './document-projection';

/** PNG de la toile du graphique principal (fond blanc, pour le papier), ou undefined. */
export function imageGraphique(racine: ParentNode, id: string): string | undefined {
  const toile = racine.querySelector<HTMLCanvasElement>(`[data-graphique="${id}"] canvas`);
  if (!toile || toile.width === 0) return undefined;
  try {
    const copie = document.createElement('canvas');
    copie.width = toile.width;
    copie.height = toile.height;
    const ctx = copie.getContext('2d');
    if (!ctx) return undefined;
    ctx.fillStyle = '#FFFFFF';
    ctx.fillRect(0, 0, copie.width, copie.height);
    ctx.drawImage(toile, 0, 0);
    return copie.toDataURL('image/png');
  } catch {
    return undefined;
  }
}

export async function exporterProjectionPdf(doc: DocumentProjection, nomFichier: string): Promise<{ ok: boolean; message: string }> {
  try {
    const base64 = await rendrePdf(definitionProjectionPdf(doc)).catch((e: unknown) => {
      if (!doc.image) throw e;
      return rendrePdf(definitionProjectionPdf({ ...doc, image: undefined }));
    });
    const r = await enregistrerFichier(nomFichier, 'application/pdf', base64, false);
    return { ok: r.ok, message: r.message || 'PDF « Projection retraite » enregistré.' };
  } catch (e) {
    return { ok: false, message: `Erreur export PDF : ${texteErreur(e)}` };
  }
}
