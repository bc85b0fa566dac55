// Icône Windows (.ico) faite d'images PNG (une par taille), comme Windows la lit depuis Vista.
// Usage : node installateur/icone.mjs SORTIE.ico TAILLE:IMAGE.png…
import { readFileSync, writeFileSync } from 'node:fs';

const [sortie, ...images] = process.argv.slice(2);
const entrees = images.map((a) => {
  const [taille, chemin] = a.split(/:(.*)/s);
  return { taille: Number(taille), octets: readFileSync(chemin) };
});
const tete = Buffer.alloc(6 + 16 * entrees.length);
tete.writeUInt16LE(0, 0);
tete.writeUInt16LE(1, 2); // icône
tete.writeUInt16LE(entrees.length, 4);
let decalage = tete.length;
entrees.forEach(({ taille, octets }, i) => {
  const o = 6 + 16 * i;
  tete.writeUInt8(taille >= 256 ? 0 : taille, o); // 0 : 256 pixels
  tete.writeUInt8(taille >= 256 ? 0 : taille, o + 1);
  tete.writeUInt16LE(1, o + 4); // plans
  tete.writeUInt16LE(32, o + 6); // bits par pixel
  tete.writeUInt32LE(octets.length, o + 8);
  tete.writeUInt32LE(decalage, o + 12);
  decalage += octets.length;
});
writeFileSync(sortie, Buffer.concat([tete, ...entrees.map((e) => e.octets)]));
