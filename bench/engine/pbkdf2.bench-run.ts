// Mesure PBKDF2-HMAC-SHA-256, 600000 itérations : Web Crypto, noyau wasm de repli (SIMD et
// scalaire), @noble/hashes.
// Les trois moteurs tournent à tour de rôle dans chaque tour ; médiane et minimum par moteur.
import { it } from 'vitest';
import { ITERATIONS_PBKDF2 } from '../../interface/securite/empreinte';
import { octetsVersHex } from '../../interface/securite/hex';
import { pbkdf2Noble } from '../../interface/securite/pbkdf2-noble';
import { compilerVarianteNoyau, pbkdf2Wasm } from '../../interface/securite/pbkdf2-wasm';
import { pbkdf2WebCrypto, subtleDisponible } from '../../interface/securite/pbkdf2-web-crypto';

const TOURS = Number(process.env.TOURS_PBKDF2 ?? 5);
const OBJECTIF_REPLI = 2.5;

type Moteur = (mdp: Uint8Array, sel: Uint8Array, iterations: number) => Promise<Uint8Array>;

const mediane = (t: number[]) => {
  const s = [...t].sort((a, b) => a - b);
  const m = s.length >> 1;
  return s.length % 2 ? s[m]! : (s[m - 1]! + s[m]!) / 2;
};

const rapport = (t: number[], a: number, b: number) => (t[a]! / t[b]!).toFixed(2);

it('PBKDF2 600000 itérations', async () => {
  const subtle = subtleDisponible();
  const simd = await compilerVarianteNoyau('wasm-simd');
  const scalaire = await compilerVarianteNoyau('wasm');
  if (!subtle) throw new Error('crypto.subtle absent : Node 20 ou plus est requis pour la mesure.');
  if (!simd || !scalaire) throw new Error('Noyau wasm non compilé : lancez npm run wasm.');

  const moteurs: [string, Moteur][] = [
    ['Web Crypto', (m, s, i) => pbkdf2WebCrypto(subtle, m, s, i, 32)],
    ['wasm SIMD', (m, s, i) => pbkdf2Wasm(simd, m, s, i, 32)],
    ['wasm scalaire', (m, s, i) => pbkdf2Wasm(scalaire, m, s, i, 32)],
    ['@noble/hashes', (m, s, i) => pbkdf2Noble(m, s, i, 32)],
  ];
  const mdp = new TextEncoder().encode('048213');
  const sel = crypto.getRandomValues(new Uint8Array(16));

  // Chauffe : compilation optimisée du noyau et du JS avant la mesure.
  for (const [, f] of moteurs) await f(mdp, sel, 60000);

  const durees = moteurs.map(() => [] as number[]);
  const empreintes = new Set<string>();
  for (let tour = 0; tour < TOURS; tour++) {
    for (const [i, [, f]] of moteurs.entries()) {
      const debut = performance.now();
      empreintes.add(octetsVersHex(await f(mdp, sel, ITERATIONS_PBKDF2)));
      durees[i]!.push(performance.now() - debut);
    }
  }
  if (empreintes.size !== 1) throw new Error(`Empreintes différentes entre moteurs : ${[...empreintes].join(', ')}`);

  const med = durees.map(mediane);
  const min = durees.map((d) => Math.min(...d));
  const lignes = [
    `PBKDF2-HMAC-SHA-256, ${ITERATIONS_PBKDF2} itérations, ${TOURS} tours alternés (médiane / minimum)`,
    ...moteurs.map(
      ([nom], i) =>
        `  ${nom.padEnd(15)} ${med[i]!.toFixed(0).padStart(6)} ms  / ${min[i]!.toFixed(0).padStart(6)} ms`,
    ),
    '  rapports (médianes / minimums)',
    `  wasm SIMD / Web Crypto          ${rapport(med, 1, 0)} ×  / ${rapport(min, 1, 0)} ×  (objectif du repli ≤ ${OBJECTIF_REPLI} ×)`,
    `  wasm scalaire / Web Crypto      ${rapport(med, 2, 0)} ×  / ${rapport(min, 2, 0)} ×  (navigateurs sans SIMD)`,
    `  @noble/hashes / Web Crypto      ${rapport(med, 3, 0)} ×  / ${rapport(min, 3, 0)} ×`,
    `  @noble/hashes / wasm SIMD       ${rapport(med, 3, 1)} ×  / ${rapport(min, 3, 1)} ×`,
    `  empreintes identiques : oui (${[...empreintes][0]!.slice(0, 16)}…)`,
  ];
  console.log(lignes.join('\n'));
});
