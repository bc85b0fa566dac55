// Lecture des symboles par un lecteur courant (zbarimg) après rendu du SVG (rsvg-convert).
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { genererQrSvg } from './index';
import { lireImage, parDeux, svgVersPng, verifierOutils } from './outils-lecture.outil-test';

const LIEN = 'http://192.168.1.23:47820/rejoindre-equipe?invite=123456';
const ENCODEUR = new TextEncoder();
const octets = (t: string) => ENCODEUR.encode(t).length;

/** Texte d'exactement n octets : le lien prolongé par un paramètre, coupé en ASCII. */
function texteAscii(n: number): string {
  let t = `${LIEN}&equipe=`;
  for (let i = 0; t.length < n; i++) t += 'abcdefghijklmnopqrstuvwxyz0123456789-._~'[i % 40];
  return t.slice(0, n);
}

/** Texte d'exactement n octets mêlant caractères de 2, 3 et 4 octets, complété en ASCII. */
function texteUtf8(n: number): string {
  const morceaux = ['é', '€', '😀', 'ç', 'Équipe', '—', 'ü'];
  let t = '';
  for (let i = 0; ; i++) {
    const m = morceaux[i % morceaux.length]!;
    if (octets(t + m) > n) break;
    t += m;
  }
  return t + 'x'.repeat(n - octets(t));
}

// Bornes de chaque version : plus petit et plus grand nombre d'octets.
const BORNES = [1, 17, 18, 32, 33, 53, 54, 78, 79, 106, 107, 134, 135, 154, 155, 192];

let dossier = '';
beforeAll(() => {
  dossier = mkdtempSync(join(tmpdir(), 'qr-lecture-'));
});
afterAll(() => {
  if (dossier) rmSync(dossier, { recursive: true, force: true });
});

async function lireTexte(texte: string, nom: string, largeur?: number): Promise<string | null> {
  verifierOutils(); // chaque test échoue, sans être sauté, si un outil manque
  const r = genererQrSvg(texte, 200);
  if (!r.ok) throw new Error(r.message);
  const svg = join(dossier, `${nom}.svg`);
  const png = join(dossier, `${nom}.png`);
  writeFileSync(svg, r.svg);
  await svgVersPng(svg, png, largeur);
  return lireImage(png);
}

describe('lecture par zbarimg', () => {
  it.each([
    ['ASCII', texteAscii],
    ['UTF-8', texteUtf8],
  ])('%s : chaque longueur de 1 à 192 octets redonne le texte exact', { timeout: 180_000 }, async (nom, fabriquer) => {
    const textes = Array.from({ length: 192 }, (_, i) => fabriquer(i + 1));
    expect(textes.map(octets)).toEqual(textes.map((_, i) => i + 1));
    const lus = await parDeux(textes, (t) => lireTexte(t, `${nom}-${octets(t)}`));
    const fautes = textes.flatMap((t, i) => (lus[i] === t ? [] : [`${octets(t)} octets : ${JSON.stringify(lus[i])}`]));
    expect(fautes).toEqual([]);
  });

  it('texte UTF-8 aux bornes de chaque version, affiché à 176 px', { timeout: 60_000 }, async () => {
    const textes = BORNES.map(texteUtf8);
    expect(textes.map(octets)).toEqual(BORNES);
    const lus = await parDeux(textes, (t) => lireTexte(t, `utf8-${octets(t)}`, 176));
    expect(lus).toEqual(textes);
  });

  it('le lien d’invitation exact', async () => {
    expect(await lireTexte(LIEN, 'lien')).toBe(LIEN);
  });
});
