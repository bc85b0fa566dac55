// Code QR d'un lien de 192 octets (version 8) : temps par symbole, à côté d'opérations triviales
// sur les mêmes octets (SHA-256 et base64 de node:crypto / Buffer), tours alternés.
import { createHash } from 'node:crypto';
import { it } from 'vitest';
import { genererQrSvg } from '../../interface/securite/qr/index';
import { symboleQr } from '../../interface/securite/qr/symbole';

const TOURS = Number(process.env.TOURS_QR ?? 15);
const PAR_TOUR = Number(process.env.SYMBOLES_QR ?? 200);

const mediane = (t: number[]) => {
  const s = [...t].sort((a, b) => a - b);
  const m = s.length >> 1;
  return s.length % 2 ? s[m]! : (s[m - 1]! + s[m]!) / 2;
};

it('code QR de 192 octets', () => {
  let lien = 'http://192.168.1.23:47820/rejoindre-equipe?invite=123456&equipe=';
  while (lien.length < 192) lien += 'abcdefghijklmnopqrstuvwxyz'[lien.length % 26];
  const octets = Buffer.from(lien, 'utf8');
  if (octets.length !== 192) throw new Error(`lien de ${octets.length} octets`);
  const verif = genererQrSvg(lien, 200);
  if (!verif.ok || verif.version !== 8) throw new Error('le lien de 192 octets doit donner la version 8');

  let puits = 0; // empêche l'élimination du travail mesuré
  const mesures: [string, () => void][] = [
    ['genererQrSvg (SVG + data:)', () => {
      const r = genererQrSvg(lien, 200);
      puits += r.ok ? r.dataUrl.length : 0;
    }],
    ['symbole seul (matrice)', () => {
      const r = symboleQr(lien);
      puits += r.ok ? r.taille : 0;
    }],
    ['SHA-256 node:crypto', () => {
      puits += createHash('sha256').update(octets).digest()[0]!;
    }],
    ['base64 Buffer', () => {
      puits += octets.toString('base64').length;
    }],
  ];

  for (const [, f] of mesures) for (let i = 0; i < PAR_TOUR; i++) f(); // chauffe

  const durees = mesures.map(() => [] as number[]);
  for (let tour = 0; tour < TOURS; tour++) {
    for (const [i, [, f]] of mesures.entries()) {
      const debut = performance.now();
      for (let k = 0; k < PAR_TOUR; k++) f();
      durees[i]!.push(((performance.now() - debut) * 1000) / PAR_TOUR);
    }
  }
  const med = durees.map(mediane);
  const min = durees.map((d) => Math.min(...d));
  const us = (v: number) => `${v.toFixed(v < 10 ? 2 : 1).padStart(8)} µs`;
  const lignes = [
    `Code QR, lien de 192 octets (version 8, ${verif.taille} × ${verif.taille}), ${TOURS} tours alternés de ${PAR_TOUR} (médiane / minimum par opération)`,
    ...mesures.map(([nom], i) => `  ${nom.padEnd(28)} ${us(med[i]!)} / ${us(min[i]!)}`),
    '  rapports (médianes)',
    `  genererQrSvg / SHA-256       ${(med[0]! / med[2]!).toFixed(1)} ×`,
    `  genererQrSvg / base64        ${(med[0]! / med[3]!).toFixed(1)} ×`,
    `  symbole seul / genererQrSvg  ${(med[1]! / med[0]!).toFixed(2)}`,
  ];
  if (puits === 0) throw new Error('résultats non consommés');
  console.log(lignes.join('\n'));
});
