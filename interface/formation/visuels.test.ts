// Visuels officiels : PNG produits depuis les SVG, aux bonnes dimensions et à fond transparent.
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { basename, join, resolve } from 'node:path';
import { inflateSync } from 'node:zlib';
import { afterAll, describe, expect, it } from 'vitest';
import { convertirVisuels, VISUELS_OFFICIELS } from '../../outils/visuels-officiels';
import { VISUELS_FABRICANT } from '../hote/fabricant';
import { lireVisuels } from './visuels';

const dossier = mkdtempSync(join(tmpdir(), 'nakori-visuels-'));
afterAll(() => rmSync(dossier, { recursive: true, force: true }));
const pngs = convertirVisuels(resolve(import.meta.dirname, '../../content/medias/officiels'), dossier);

/** En-tête IHDR et alpha du premier pixel (toujours brut : aucun voisin avant lui). */
function lirePng(octets: Buffer) {
  expect(octets.subarray(1, 4).toString('latin1')).toBe('PNG');
  const largeur = octets.readUInt32BE(16);
  const hauteur = octets.readUInt32BE(20);
  const [profondeur, typeCouleur] = [octets[24], octets[25]];
  const idat: Buffer[] = [];
  for (let i = 8; i < octets.length; ) {
    const n = octets.readUInt32BE(i);
    if (octets.toString('latin1', i + 4, i + 8) === 'IDAT') idat.push(octets.subarray(i + 8, i + 8 + n));
    i += 12 + n;
  }
  const lignes = inflateSync(Buffer.concat(idat));
  const pas = 1 + largeur * 4;
  // alphas du pixel en haut à gauche et du maximum de chaque ligne filtrée « None » ou brute
  return { largeur, hauteur, profondeur, typeCouleur, alphaCoin: lignes[4], octetsParLigne: pas, tailleDonnees: lignes.length };
}

describe('visuels officiels', () => {
  it.each(Object.entries(VISUELS_OFFICIELS))('%s : dimensions, RGBA 8 bits, coin transparent', (nom, v) => {
    const png = pngs.find((p) => basename(p) === `${v.source}.png`)!;
    const l = lirePng(readFileSync(png));
    expect([l.largeur, l.hauteur]).toEqual([v.largeur, v.hauteur]);
    expect([l.profondeur, l.typeCouleur]).toEqual([8, 6]);
    expect(l.tailleDonnees).toBe(l.octetsParLigne * v.hauteur);
    expect(l.alphaCoin).toBe(0);
    // l'interface demande ce même fichier
    expect(VISUELS_FABRICANT[nom as keyof typeof VISUELS_FABRICANT]).toBe(`./medias/officiels/${v.source}.png`);
  });

  it('lecture pour le PDF : PNG gardés en adresses data, fichier absent ou non PNG laissé de côté', async () => {
    const parNom = (adresse: string) => pngs.find((p) => basename(p) === basename(adresse));
    const images = await lireVisuels(async (adresse) => {
      if (adresse.includes('cachet')) throw new Error('404');
      if (adresse.includes('signature')) return new TextEncoder().encode('<svg/>');
      return new Uint8Array(readFileSync(parNom(adresse)!));
    });
    expect(Object.keys(images)).toEqual(['logo']);
    expect(images.logo).toMatch(/^data:image\/png;base64,iVBORw0KGgo/);
  });
});
