// Images avant le générateur : contrôle de structure, préparation, remarque.
import { describe, expect, it, vi } from 'vitest';
import { base64EnOctets, octetsEnBase64 } from '../../hote/base64';
import { PNG_1X1, STRUCTURE } from '../essais';
import { controlerImagePdf } from './controle-image';
import { preparerImagesPdf, remarqueImages } from './images-pdf';

const png = base64EnOctets(PNG_1X1.split(',')[1]!);
const pngModifie = (modifier: (o: Uint8Array) => Uint8Array) => `data:image/png;base64,${octetsEnBase64(modifier(png.slice()))}`;
const jpeg = (octets: number[]) => `data:image/jpeg;base64,${octetsEnBase64(new Uint8Array(octets))}`;
const SOF = [0xff, 0xc0, 0x00, 0x11, 0x08, 0x00, 0x01, 0x00, 0x01, 0x03, 1, 0x11, 0, 2, 0x11, 0, 3, 0x11, 0];

describe('contrôle de structure', () => {
  it.each([
    ['PNG valide', PNG_1X1],
    ['JPEG avec SOF', jpeg([0xff, 0xd8, ...SOF, 0xff, 0xd9])],
  ])('%s : accepté', async (_cas, url) => {
    await expect(controlerImagePdf(url)).resolves.toBeUndefined();
  });

  it.each([
    ['PNG tronqué', pngModifie((o) => o.slice(0, 40))],
    ['PNG aux données compressées abîmées', pngModifie((o) => (o.fill(0xff, 41, 49), o))],
    ['PNG sans signature', pngModifie((o) => (o[1] = 0, o))],
    ['JPEG sans image', jpeg([0xff, 0xd8, 0xff, 0xd9])],
    ['JPEG de largeur nulle', jpeg([0xff, 0xd8, ...SOF.map((b, i) => (i === 7 || i === 8 ? 0 : b))])],
    ['WebP', 'data:image/webp;base64,UklGRg=='],
    ['non base64', 'data:image/png,abc'],
  ])('%s : refusé', async (_cas, url) => {
    await expect(controlerImagePdf(url)).rejects.toThrow();
  });
});

describe('préparation', () => {
  it('images non imprimées ignorées ; adresse non data écartée ; échec du décodage écarté', async () => {
    const preparer = vi.fn(async (url: string) => {
      if (url.includes('abime')) throw new Error('x');
      return PNG_1X1;
    });
    const structure = {
      ...STRUCTURE,
      afficherLogo: false, logoDataUrl: 'data:image/webp;base64,AAAA',
      apposerSignature: true, signatureDataUrl: 'javascript:alert(1)',
      apposerCachet: true, cachetDataUrl: 'data:image/png;base64,abime',
    };
    const r = await preparerImagesPdf(structure, { preparer });
    expect(r.ecartees).toEqual(['signature', 'cachet']);
    expect(r.structure.signatureDataUrl).toBeUndefined();
    expect(r.structure.logoDataUrl).toBe(structure.logoDataUrl);
    expect(preparer).toHaveBeenCalledTimes(1);
  });

  it('un décodeur qui rendrait autre chose que PNG ou JPEG est refusé', async () => {
    const r = await preparerImagesPdf({ ...STRUCTURE, afficherLogo: true, logoDataUrl: PNG_1X1 }, { preparer: async () => 'data:image/webp;base64,AA' });
    expect(r.ecartees).toEqual(['logo']);
  });

  it.each([
    [[], ''],
    [['logo'], 'Image illisible laissée de côté : logo.'],
    [['logo', 'cachet'], 'Images illisibles laissées de côté : logo, cachet.'],
  ] as const)('remarque %j', (noms, texte) => {
    expect(remarqueImages(noms)).toBe(texte);
  });
});
