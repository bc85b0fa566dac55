// Visuels officiels lus une fois (PNG servis avec l'interface) en adresses data pour le PDF.
import { octetsEnBase64 } from '../hote/base64';
import { VISUELS_FABRICANT, type NomVisuel } from '../hote/fabricant';
import type { ImagesTitre } from './definition-titre-pdf';

export type Lecteur = (adresse: string) => Promise<Uint8Array>;

const lireParFetch: Lecteur = async (adresse) => {
  const r = await fetch(adresse);
  if (!r.ok) throw new Error(`${adresse} : ${r.status}`);
  return new Uint8Array(await r.arrayBuffer());
};

const SIGNATURE_PNG = [0x89, 0x50, 0x4e, 0x47];

/** Chaque visuel lisible en PNG ; un visuel manquant ou illisible est laissé de côté. */
export async function lireVisuels(lire: Lecteur = lireParFetch): Promise<ImagesTitre> {
  const images: ImagesTitre = {};
  for (const nom of Object.keys(VISUELS_FABRICANT) as NomVisuel[]) {
    try {
      const octets = await lire(VISUELS_FABRICANT[nom]);
      if (!SIGNATURE_PNG.every((o, i) => octets[i] === o)) continue;
      images[nom] = `data:image/png;base64,${octetsEnBase64(octets)}`;
    } catch {
      // visuel absent : sa place reste vide
    }
  }
  return images;
}

let visuels: Promise<ImagesTitre> | undefined;

/** Lu au premier titre puis gardé ; relu la fois suivante s'il en manquait. */
export function visuelsOfficiels(): Promise<ImagesTitre> {
  visuels ??= lireVisuels().then((images) => {
    if (Object.keys(images).length < Object.keys(VISUELS_FABRICANT).length) visuels = undefined;
    return images;
  });
  return visuels;
}
