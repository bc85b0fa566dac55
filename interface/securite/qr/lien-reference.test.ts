// Matrice d'un lien connu, contrôlée par un lecteur courant et par une relecture indépendante.
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { describe, expect, it } from 'vitest';
import { puissanceAlpha } from './galois';
import { genererQrSvg } from './index';
import { LIEN_REFERENCE, MATRICE_LIEN_REFERENCE } from './lien-reference.attendu';
import { lireSymbole } from './lecteur.outil-test';
import { matriceDeFonction } from './motifs';
import { lireImage, verifierOutils } from './outils-lecture.outil-test';
import { VERSIONS } from './versions';

const modulesReference = () => MATRICE_LIEN_REFERENCE.map((l) => [...l].map((c) => c === '#'));

/** Image PGM en niveaux de gris, 8 pixels par module, zone de silence de 4 modules. */
function pgm(modules: boolean[][]): Buffer {
  const echelle = 8;
  const cote = (modules.length + 8) * echelle;
  const pixels = Buffer.alloc(cote * cote, 255);
  modules.forEach((ligne, l) =>
    ligne.forEach((sombre, c) => {
      if (!sombre) return;
      for (let y = 0; y < echelle; y++) pixels.fill(0, ((l + 4) * echelle + y) * cote + (c + 4) * echelle, ((l + 4) * echelle + y) * cote + (c + 5) * echelle);
    }),
  );
  return Buffer.concat([Buffer.from(`P5\n${cote} ${cote}\n255\n`), pixels]);
}

describe('lien de référence', () => {
  it('la matrice de référence est lisible : zbarimg et relecture sans erreur', async () => {
    verifierOutils();
    const dossier = mkdtempSync(join(tmpdir(), 'qr-reference-'));
    try {
      const image = join(dossier, 'reference.pgm');
      writeFileSync(image, pgm(modulesReference()));
      expect(await lireImage(image)).toBe(LIEN_REFERENCE);
    } finally {
      rmSync(dossier, { recursive: true, force: true });
    }
    const carac = VERSIONS[4];
    const fonctions = matriceDeFonction(4, carac);
    const lu = lireSymbole(modulesReference(), (l, c) => !fonctions.estFonction(l, c), carac.motsDonnees, carac.blocs, carac.motsCorrectionParBloc, puissanceAlpha);
    expect(lu.syndromesNuls).toBe(true);
    expect(new TextDecoder().decode(lu.octets)).toBe(LIEN_REFERENCE);
  });

  it('l’encodeur redonne la matrice de référence module par module', () => {
    const r = genererQrSvg(LIEN_REFERENCE, 200);
    expect(r.ok && r.modules.map((l) => l.map((s) => (s ? '#' : '.')).join(''))).toEqual(MATRICE_LIEN_REFERENCE);
  });
});
