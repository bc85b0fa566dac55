// Images des documents : seules des adresses data d'images bitmap sont insérées.

import type { StructureDocument } from './document-a4';

const IMAGE_AFFICHABLE = /^data:image\/(png|jpeg|webp)[;,]/;
const IMAGE_PDF = /^data:image\/(png|jpeg)[;,]/;

/** PNG, JPEG ou WebP : acceptée par la page imprimable et l'aperçu ; rien d'autre (ni javascript:, ni SVG). */
export const estImageAffichable = (url: unknown): url is string =>
  typeof url === 'string' && IMAGE_AFFICHABLE.test(url);

/** PNG ou JPEG : les seuls formats que lit le générateur PDF. */
export const estImagePdf = (url: unknown): url is string => typeof url === 'string' && IMAGE_PDF.test(url);

export type NomImage = 'logo' | 'signature' | 'cachet';

/** Images réellement imprimées par le document, selon les cases cochées de l'identité. */
export function imagesAppliquees(
  structure: StructureDocument,
  accepte: (url: unknown) => url is string = estImageAffichable,
): Partial<Record<NomImage, string>> {
  const images: Partial<Record<NomImage, string>> = {};
  if (structure.afficherLogo && accepte(structure.logoDataUrl)) images.logo = structure.logoDataUrl;
  if (structure.apposerSignature && accepte(structure.signatureDataUrl)) images.signature = structure.signatureDataUrl;
  if (structure.apposerCachet && accepte(structure.cachetDataUrl)) images.cachet = structure.cachetDataUrl;
  return images;
}
