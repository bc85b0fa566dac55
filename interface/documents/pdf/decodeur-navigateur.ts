// Décodage des images par le navigateur : toute image est redessinée sur un canevas et
// réencodée en PNG (WebP compris), réduite au besoin ; ce qui ne se décode pas est refusé.

import { controlerImagePdf } from './controle-image';
import type { DecodeurImages } from './images-pdf';

/** Plus grand côté gardé : largement assez pour un logo ou un cachet imprimé. */
export const COTE_MAX_PX = 1200;

function chargerImage(url: string): Promise<HTMLImageElement> {
  return new Promise((resoudre, rejeter) => {
    const image = new Image();
    image.onload = () => resoudre(image);
    image.onerror = () => rejeter(new Error('image illisible'));
    image.src = url;
  });
}

async function redessinerEnPng(url: string): Promise<string> {
  const image = await chargerImage(url);
  const { naturalWidth: l, naturalHeight: h } = image;
  if (l === 0 || h === 0) throw new Error('image vide');
  const echelle = Math.min(1, COTE_MAX_PX / Math.max(l, h));
  const canevas = document.createElement('canvas');
  canevas.width = Math.max(1, Math.round(l * echelle));
  canevas.height = Math.max(1, Math.round(h * echelle));
  const contexte = canevas.getContext('2d');
  if (!contexte) throw new Error('canevas indisponible');
  contexte.drawImage(image, 0, 0, canevas.width, canevas.height);
  const png = canevas.toDataURL('image/png');
  if (!png.startsWith('data:image/png')) throw new Error('conversion impossible');
  await controlerImagePdf(png);
  return png;
}

export const decodeurNavigateur: DecodeurImages = {
  preparer: redessinerEnPng,
};

/** Sans DOM (Node) : PNG et JPEG contrôlés puis gardés tels quels ; aucun autre format. */
export const decodeurSansDom: DecodeurImages = {
  async preparer(url) {
    await controlerImagePdf(url);
    return url;
  },
};

export const decodeurParDefaut = (): DecodeurImages =>
  typeof Image === 'function' && typeof document !== 'undefined' ? decodeurNavigateur : decodeurSansDom;
