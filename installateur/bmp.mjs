// Image BMP 24 bits (celles des pages d'accueil et de fin de NSIS) tirée d'une image PNG de rsvg-convert
// (RGBA 8 bits, non entrelacée), posée sur un fond blanc.
// Usage : node installateur/bmp.mjs ENTREE.png SORTIE.bmp
import { readFileSync, writeFileSync } from 'node:fs';
import { inflateSync } from 'node:zlib';

const [entree, sortie] = process.argv.slice(2);
const png = readFileSync(entree);
let largeur = 0, hauteur = 0, profondeur = 0, couleur = 0;
const idat = [];
for (let o = 8; o < png.length; ) {
  const longueur = png.readUInt32BE(o);
  const type = png.toString('latin1', o + 4, o + 8);
  const donnees = png.subarray(o + 8, o + 8 + longueur);
  if (type === 'IHDR') {
    [largeur, hauteur, profondeur, couleur] = [donnees.readUInt32BE(0), donnees.readUInt32BE(4), donnees[8], donnees[9]];
    if (donnees[12] !== 0) throw new Error('PNG entrelacé : non pris en charge');
  }
  if (type === 'IDAT') idat.push(donnees);
  o += 12 + longueur;
}
if (profondeur !== 8 || (couleur !== 6 && couleur !== 2)) throw new Error(`PNG ${profondeur} bits, type ${couleur} : RGBA ou RGB 8 bits attendu`);
const n = couleur === 6 ? 4 : 3;
const brut = inflateSync(Buffer.concat(idat));
const ligne = largeur * n;
const pixels = Buffer.alloc(ligne * hauteur);
// Filtres PNG (aucun, gauche, haut, moyenne, Paeth), ligne par ligne.
for (let y = 0; y < hauteur; y++) {
  const filtre = brut[y * (ligne + 1)];
  for (let x = 0; x < ligne; x++) {
    const v = brut[y * (ligne + 1) + 1 + x];
    const a = x >= n ? pixels[y * ligne + x - n] : 0;
    const b = y > 0 ? pixels[(y - 1) * ligne + x] : 0;
    const c = x >= n && y > 0 ? pixels[(y - 1) * ligne + x - n] : 0;
    const p = a + b - c;
    const [pa, pb, pc] = [Math.abs(p - a), Math.abs(p - b), Math.abs(p - c)];
    const paeth = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
    const ajout = [0, a, b, (a + b) >> 1, paeth][filtre];
    if (ajout === undefined) throw new Error(`filtre PNG ${filtre} inconnu`);
    pixels[y * ligne + x] = (v + ajout) & 0xff;
  }
}
// BMP : lignes de bas en haut, BGR, chaque ligne alignée sur 4 octets.
const pas = (largeur * 3 + 3) & ~3;
const bmp = Buffer.alloc(54 + pas * hauteur);
bmp.write('BM', 0, 'latin1');
bmp.writeUInt32LE(bmp.length, 2);
bmp.writeUInt32LE(54, 10);
bmp.writeUInt32LE(40, 14);
bmp.writeInt32LE(largeur, 18);
bmp.writeInt32LE(hauteur, 22);
bmp.writeUInt16LE(1, 26);
bmp.writeUInt16LE(24, 28);
bmp.writeUInt32LE(pas * hauteur, 34);
for (let y = 0; y < hauteur; y++) {
  for (let x = 0; x < largeur; x++) {
    const s = y * ligne + x * n;
    const alpha = n === 4 ? pixels[s + 3] / 255 : 1;
    const d = 54 + (hauteur - 1 - y) * pas + x * 3;
    for (let k = 0; k < 3; k++) bmp[d + 2 - k] = Math.round(pixels[s + k] * alpha + 255 * (1 - alpha));
  }
}
writeFileSync(sortie, bmp);
