// PBKDF2-HMAC-SHA-256 par le noyau WebAssembly embarqué (repli sans Web Crypto).
import { ceder } from './ceder';
import { NOYAU_PBKDF2_SCALAIRE_BASE64, NOYAU_PBKDF2_SIMD_BASE64 } from './wasm/noyau-pbkdf2.genere';

/**
 * Itérations par appel au noyau, entre deux retours à la boucle d'événements :
 * de petites tranches au début (le code optimisé du noyau peut n'être pas encore
 * prêt), doublées jusqu'à environ 10 ms de calcul.
 */
const PREMIERE_TRANCHE = 1000;
const TRANCHE_MAX = 20000;
const ITERATIONS_CHAUFFE = 3000;
const OCTETS_BLOC = 32;
const OCTETS_PAGE = 65536;

interface ExportsNoyau {
  memory: WebAssembly.Memory;
  __heap_base: WebAssembly.Global;
  pbkdf2_debut(mdp: number, lgMdp: number, sel: number, lgSel: number, numeroBloc: number): void;
  pbkdf2_suite(n: number): void;
  pbkdf2_fin(sortie: number): void;
}

function base64VersOctets(texte: string): Uint8Array<ArrayBuffer> {
  const binaire = atob(texte);
  const octets = new Uint8Array(binaire.length);
  for (let i = 0; i < binaire.length; i++) octets[i] = binaire.charCodeAt(i);
  return octets;
}

function exportsValides(e: WebAssembly.Exports): e is WebAssembly.Exports & ExportsNoyau {
  return (
    e.memory instanceof WebAssembly.Memory &&
    e.__heap_base instanceof WebAssembly.Global &&
    typeof e.pbkdf2_debut === 'function' &&
    typeof e.pbkdf2_suite === 'function' &&
    typeof e.pbkdf2_fin === 'function'
  );
}

/** Variantes du noyau, de la plus rapide à la plus compatible. */
export const VARIANTES_NOYAU = ['wasm-simd', 'wasm'] as const;
export type VarianteNoyau = (typeof VARIANTES_NOYAU)[number];

const SOURCES: Record<VarianteNoyau, string> = {
  'wasm-simd': NOYAU_PBKDF2_SIMD_BASE64,
  wasm: NOYAU_PBKDF2_SCALAIRE_BASE64,
};

const compilations = new Map<VarianteNoyau, Promise<WebAssembly.Module | null>>();

/**
 * Module d'une variante, compilé une seule fois ; null si WebAssembly est absent
 * ou refuse la variante (pas de SIMD, politique de sécurité du contenu…).
 */
export function compilerVarianteNoyau(variante: VarianteNoyau): Promise<WebAssembly.Module | null> {
  let compilation = compilations.get(variante);
  if (!compilation) {
    compilation = (async () => {
      try {
        if (typeof WebAssembly !== 'object' || WebAssembly === null) return null;
        const module = await WebAssembly.compile(base64VersOctets(SOURCES[variante]));
        const instance = await WebAssembly.instantiate(module);
        if (!exportsValides(instance.exports)) return null;
        chauffer(instance.exports);
        return module;
      } catch {
        return null;
      }
    })();
    compilations.set(variante, compilation);
  }
  return compilation;
}

/**
 * Quelques milliers d'itérations à vide dès le chargement : le moteur wasm du
 * navigateur lance alors en tâche de fond la compilation optimisée du noyau,
 * prête quand la première vraie dérivation arrive.
 */
function chauffer(noyau: ExportsNoyau): void {
  const base = noyau.__heap_base.value as number;
  noyau.pbkdf2_debut(base, 0, base, 0, 1);
  noyau.pbkdf2_suite(ITERATIONS_CHAUFFE);
}

export interface NoyauPbkdf2 {
  variante: VarianteNoyau;
  module: WebAssembly.Module;
}

/** Meilleure variante que ce navigateur accepte, ou null. */
export async function chargerNoyauPbkdf2(): Promise<NoyauPbkdf2 | null> {
  for (const variante of VARIANTES_NOYAU) {
    const module = await compilerVarianteNoyau(variante);
    if (module) return { variante, module };
  }
  return null;
}

/**
 * Une instance neuve par dérivation : le noyau garde son état en mémoire
 * statique, deux dérivations simultanées ne doivent pas le partager.
 */
export async function pbkdf2Wasm(
  module: WebAssembly.Module,
  motDePasse: Uint8Array,
  sel: Uint8Array,
  iterations: number,
  octets: number,
): Promise<Uint8Array> {
  const instance = await WebAssembly.instantiate(module);
  const noyau = instance.exports;
  if (!exportsValides(noyau)) throw new Error('Noyau PBKDF2 WebAssembly incomplet.');

  const base = noyau.__heap_base.value as number;
  const adresseMdp = base;
  const adresseSel = adresseMdp + motDePasse.length;
  const adresseSortie = adresseSel + sel.length;
  const fin = adresseSortie + OCTETS_BLOC;
  const manque = fin - noyau.memory.buffer.byteLength;
  if (manque > 0) noyau.memory.grow(Math.ceil(manque / OCTETS_PAGE));

  const memoire = new Uint8Array(noyau.memory.buffer);
  memoire.set(motDePasse, adresseMdp);
  memoire.set(sel, adresseSel);

  const resultat = new Uint8Array(octets);
  for (let bloc = 1; (bloc - 1) * OCTETS_BLOC < octets; bloc++) {
    noyau.pbkdf2_debut(adresseMdp, motDePasse.length, adresseSel, sel.length, bloc);
    let tranche = PREMIERE_TRANCHE;
    for (let reste = iterations - 1; reste > 0; ) {
      const n = Math.min(reste, tranche);
      noyau.pbkdf2_suite(n);
      reste -= n;
      tranche = Math.min(2 * tranche, TRANCHE_MAX);
      if (reste > 0) await ceder();
    }
    noyau.pbkdf2_fin(adresseSortie);
    const debut = (bloc - 1) * OCTETS_BLOC;
    const morceau = new Uint8Array(noyau.memory.buffer, adresseSortie, Math.min(OCTETS_BLOC, octets - debut));
    resultat.set(morceau, debut);
  }
  return resultat;
}
