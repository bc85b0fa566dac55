// Moteur de projection retraite : le module WebAssembly compilé depuis src/projection,
// appelé par une enveloppe typée. Aucun calcul ici : lecture et écriture de la mémoire
// d'échange décrite dans src/projection/wasm/noyau_wasm.cc.
import { NOYAU_PROJECTION_BASE64 } from './wasm/noyau-projection.genere';

export interface EntreesProjection {
  capitalCible: number;
  capitalActuel: number;
  epargneMensuelle: number;
  revenusPassifsMensuels: number;
  budgetMensuel: number;
  /** Mois entiers jusqu'à la date cible (≤ 0 : échéance passée). */
  mois: number;
  rendementAnnuel: number;
  inflationAnnuelle: number;
  volatiliteAnnuelle: number;
  dureeRetraiteAnnees: number;
  chemins: number;
  graine: number;
}

/** Mêmes clés et mêmes valeurs que la commande hôte `projeter_retraite`. */
export interface ResultatProjection {
  mois: number;
  capitalNominal: number;
  capitalReel: number;
  ecart: number;
  pourcentageAtteint: number;
  mensualiteRequise: number;
  effortSupplementaire: number;
  /** −1 : cible jamais atteinte au rythme actuel. */
  moisPourCible: number;
  renteNominale: number;
  renteReelle: number;
  soldeBudget: number;
  echeanceDepassee: boolean;
  cibleAtteinte: boolean;
  moisPoints: number[];
  courbe: number[];
  probabilite: number;
  p10: number[];
  p50: number[];
  p90: number[];
}

export interface DateCivile {
  jour: number;
  mois: number;
  annee: number;
}

export interface MoteurProjection {
  /** null : entrées hors limites (horizon > 100 ans, chemins hors 1..20 000). */
  projeter(e: EntreesProjection): ResultatProjection | null;
  moisEntre(reference: DateCivile, cible: DateCivile): number;
}

interface ExportsNoyau {
  memory: WebAssembly.Memory;
  nkp_entrees(): number;
  nkp_sorties(): number;
  nkp_courbes(): number;
  nkp_points_max(): number;
  nkp_projeter(): number;
  nkp_mois_entre(jr: number, mr: number, ar: number, jc: number, mc: number, ac: number): number;
}

const ORDRE_ENTREES = [
  'capitalCible', 'capitalActuel', 'epargneMensuelle', 'revenusPassifsMensuels', 'budgetMensuel', 'mois',
  'rendementAnnuel', 'inflationAnnuelle', 'volatiliteAnnuelle', 'dureeRetraiteAnnees', 'chemins', 'graine',
] as const satisfies readonly (keyof EntreesProjection)[];

function exportsValides(e: WebAssembly.Exports): e is WebAssembly.Exports & ExportsNoyau {
  return (
    e.memory instanceof WebAssembly.Memory &&
    ['nkp_entrees', 'nkp_sorties', 'nkp_courbes', 'nkp_points_max', 'nkp_projeter', 'nkp_mois_entre'].every(
      (n) => typeof e[n] === 'function',
    )
  );
}

function octets(base64: string): Uint8Array<ArrayBuffer> {
  const binaire = atob(base64);
  const sortie = new Uint8Array(binaire.length);
  for (let i = 0; i < binaire.length; i++) sortie[i] = binaire.charCodeAt(i);
  return sortie;
}

function envelopper(noyau: ExportsNoyau): MoteurProjection {
  const pointsMax = noyau.nkp_points_max();
  // La mémoire ne grandit pas (taille fixée à l'édition des liens) : vues gardées.
  const memoire = new Float64Array(noyau.memory.buffer);
  const entrees = noyau.nkp_entrees() / 8;
  const sorties = noyau.nkp_sorties() / 8;
  const courbes = noyau.nkp_courbes() / 8;
  const serie = (rang: number, points: number): number[] =>
    Array.from(memoire.subarray(courbes + rang * pointsMax, courbes + rang * pointsMax + points));
  return {
    projeter(e) {
      ORDRE_ENTREES.forEach((cle, k) => {
        memoire[entrees + k] = e[cle];
      });
      const points = noyau.nkp_projeter();
      if (points < 0) return null;
      const s = (k: number): number => memoire[sorties + k] ?? 0;
      return {
        mois: s(0),
        capitalNominal: s(1),
        capitalReel: s(2),
        ecart: s(3),
        pourcentageAtteint: s(4),
        mensualiteRequise: s(5),
        effortSupplementaire: s(6),
        moisPourCible: s(7),
        renteNominale: s(8),
        renteReelle: s(9),
        soldeBudget: s(10),
        echeanceDepassee: s(11) === 1,
        cibleAtteinte: s(12) === 1,
        probabilite: s(13),
        moisPoints: serie(0, points),
        courbe: serie(1, points),
        p10: serie(2, points),
        p50: serie(3, points),
        p90: serie(4, points),
      };
    },
    moisEntre: (r, c) => noyau.nkp_mois_entre(r.jour, r.mois, r.annee, c.jour, c.mois, c.annee),
  };
}

let chargement: Promise<MoteurProjection> | null = null;

/** Moteur compilé et instancié une fois ; ses appels sont synchrones. */
export function chargerMoteurProjection(): Promise<MoteurProjection> {
  chargement ??= (async () => {
    const { instance } = await WebAssembly.instantiate(octets(NOYAU_PROJECTION_BASE64));
    if (!exportsValides(instance.exports)) throw new Error('Moteur de projection WebAssembly incomplet.');
    return envelopper(instance.exports);
  })();
  return chargement;
}
