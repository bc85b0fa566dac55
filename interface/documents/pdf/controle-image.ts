// Contrôle de structure des images PNG et JPEG avant de les confier au générateur,
// qui ne sait pas signaler proprement une image abîmée.

import { base64EnOctets } from '../../hote/base64';

const SIGNATURE_PNG = [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a];

const lireU32 = (o: Uint8Array, i: number) => ((o[i]! << 24) | (o[i + 1]! << 16) | (o[i + 2]! << 8) | o[i + 3]!) >>> 0;
const typeMorceau = (o: Uint8Array, i: number) => String.fromCharCode(o[i]!, o[i + 1]!, o[i + 2]!, o[i + 3]!);

async function inflater(donnees: Uint8Array): Promise<void> {
  if (typeof DecompressionStream !== 'function') return;
  const flux = new Blob([donnees as BlobPart]).stream().pipeThrough(new DecompressionStream('deflate'));
  await new Response(flux).arrayBuffer();
}

async function controlerPng(o: Uint8Array): Promise<void> {
  if (!SIGNATURE_PNG.every((b, i) => o[i] === b)) throw new Error('signature PNG absente');
  let i = 8;
  let premier = true;
  let palette = false;
  let couleur = -1;
  const idat: Uint8Array[] = [];
  for (;;) {
    if (i + 12 > o.length) throw new Error('PNG incomplet');
    const longueur = lireU32(o, i);
    const type = typeMorceau(o, i + 4);
    if (i + 12 + longueur > o.length) throw new Error('PNG incomplet');
    const donnees = o.subarray(i + 8, i + 8 + longueur);
    if (premier) {
      if (type !== 'IHDR' || longueur !== 13) throw new Error('en-tête PNG invalide');
      const largeur = lireU32(donnees, 0);
      const hauteur = lireU32(donnees, 4);
      const profondeur = donnees[8]!;
      couleur = donnees[9]!;
      if (largeur === 0 || hauteur === 0) throw new Error('PNG vide');
      if (![1, 2, 4, 8, 16].includes(profondeur) || ![0, 2, 3, 4, 6].includes(couleur)) throw new Error('PNG non pris en charge');
      premier = false;
    } else if (type === 'PLTE') palette = true;
    else if (type === 'IDAT') idat.push(donnees);
    else if (type === 'IEND') break;
    i += 12 + longueur;
  }
  if (idat.length === 0) throw new Error('PNG sans données');
  if (couleur === 3 && !palette) throw new Error('PNG sans palette');
  const total = idat.reduce((n, d) => n + d.length, 0);
  const tout = new Uint8Array(total);
  let p = 0;
  for (const d of idat) {
    tout.set(d, p);
    p += d.length;
  }
  await inflater(tout);
}

const SOF = new Set([0xc0, 0xc1, 0xc2, 0xc3, 0xc5, 0xc6, 0xc7, 0xc9, 0xca, 0xcb, 0xcd, 0xce, 0xcf]);

function controlerJpeg(o: Uint8Array): void {
  if (o[0] !== 0xff || o[1] !== 0xd8) throw new Error('signature JPEG absente');
  let i = 2;
  while (i + 4 <= o.length) {
    if (o[i] !== 0xff) throw new Error('JPEG abîmé');
    const marqueur = o[i + 1]!;
    if (marqueur === 0xff) {
      i += 1;
      continue;
    }
    const longueur = (o[i + 2]! << 8) | o[i + 3]!;
    if (longueur < 2 || i + 2 + longueur > o.length) throw new Error('JPEG incomplet');
    if (SOF.has(marqueur)) {
      const hauteur = (o[i + 5]! << 8) | o[i + 6]!;
      const largeur = (o[i + 7]! << 8) | o[i + 8]!;
      const composantes = o[i + 9]!;
      if (hauteur === 0 || largeur === 0 || ![1, 3, 4].includes(composantes)) throw new Error('JPEG non pris en charge');
      return;
    }
    i += 2 + longueur;
  }
  throw new Error('JPEG sans image');
}

/** Rejette une adresse data PNG ou JPEG dont la structure est abîmée. */
export async function controlerImagePdf(url: string): Promise<void> {
  const virgule = url.indexOf(',');
  if (virgule < 0 || !/;base64$/i.test(url.slice(0, virgule))) throw new Error('image non encodée en base64');
  const octets = base64EnOctets(url.slice(virgule + 1));
  if (url.startsWith('data:image/png')) await controlerPng(octets);
  else if (url.startsWith('data:image/jpeg')) controlerJpeg(octets);
  else throw new Error('format non pris en charge');
}
