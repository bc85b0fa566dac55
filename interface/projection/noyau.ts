// Moteur de projection retraite : le module WebAssembly compilé depuis src/projection,
// appelé par une enveloppe typée. Aucun calcul ici : lecture et écriture de la mémoire
// d'échange décrite dans src/projection/wasm/noyau_wasm.cc.
import { NOYAU_PROJECTION_BASE64 } from './wasm/noyau-projection.genere';

/** Mêmes clés que les arguments de la commande hôte `projeter_retraite`. */
export interface EntreesProjection {
  /** Monnaie d'aujourd'hui. */
  capitalCible: number;
  capitalActuel: number;
  /** Versement nominal prévu des mois 1, 2… (au plus 1 440). */
  versements: number[];
  /** Budget, revenus garantis et rente visée : par mois, monnaie d'aujourd'hui. */
  budgetMensuel: number;
  revenusGarantis: number;
  renteVisee: number;
  /** Mois entiers jusqu'à la date cible (< 0 : passée ; 0 : moins d'un mois). */
  mois: number;
  moisRetraite: number;
  /** Fin de la retraite à date fixe (âge) : partir plus tard la raccourcit. */
  finFixe: boolean;
  rendementAnnuel: number;
  inflationAnnuelle: number;
  volatiliteAnnuelle: number;
  chemins: number;
  graine: number;
}

/** Mêmes clés et mêmes valeurs que la commande hôte `projeter_retraite`. */
export interface ResultatProjection {
  mois: number;
  capitalNominal: number;
  capitalReel: number;
  ecart: number;
  /** Borné à 100 000. */
  pourcentageAtteint: number;
  effortCible: number;
  /** −1 : cible non atteinte en 100 ans au rythme prévu. */
  moisPourCible: number;
  retraitMensuel: number;
  renteReelle: number;
  renteNominale: number;
  capitalRequis: number;
  capitalRequisRente: number;
  effortDurer: number;
  /** Mois de retraite écoulés quand le capital s'épuise ; −1 : il dure. */
  moisEpuisement: number;
  /** Mois de départ en plus qui le font durer ; −1 : pas dans les 20 ans. */
  retardPourDurer: number;
  soldeMensuel: number;
  capitalFinalReel: number;
  echeanceDepassee: boolean;
  cibleAtteinte: boolean;
  dure: boolean;
  chemins: number;
  atteints: number;
  durables: number;
  epuisementP10: number;
  epuisementP50: number;
  /** Effort mensuel ajouté qui fait durer l'argent dans 80 % des chemins (mêmes tirages). */
  effortProbable: number;
  moisPoints: number[];
  courbe: number[];
  courbeReelle: number[];
  p10: number[];
  p50: number[];
  p90: number[];
  p10Reel: number[];
  p50Reel: number[];
  p90Reel: number[];
}

export interface DateCivile {
  jour: number;
  mois: number;
  annee: number;
}

export interface MoteurProjection {
  /** Un texte : entrées refusées, avec le message de l'hôte (chemins : 1 à 10 000). */
  projeter(e: EntreesProjection): ResultatProjection | string;
  moisEntre(reference: DateCivile, cible: DateCivile): number;
  dateValide(d: DateCivile): boolean;
}

interface ExportsNoyau {
  memory: WebAssembly.Memory;
  nkp_entrees(): number;
  nkp_versements(): number;
  nkp_sorties(): number;
  nkp_courbes(): number;
  nkp_points_max(): number;
  nkp_versements_max(): number;
  nkp_projeter(): number;
  nkp_mois_entre(jr: number, mr: number, ar: number, jc: number, mc: number, ac: number): number;
  nkp_date_valide(j: number, m: number, a: number): number;
}

const FONCTIONS = [
  'nkp_entrees', 'nkp_versements', 'nkp_sorties', 'nkp_courbes', 'nkp_points_max', 'nkp_versements_max',
  'nkp_projeter', 'nkp_mois_entre', 'nkp_date_valide',
] as const;

const SORTIES = [
  'mois', 'capitalNominal', 'capitalReel', 'ecart', 'pourcentageAtteint', 'effortCible', 'moisPourCible',
  'retraitMensuel', 'renteReelle', 'renteNominale', 'capitalRequis', 'capitalRequisRente', 'effortDurer',
  'moisEpuisement', 'retardPourDurer', 'soldeMensuel', 'capitalFinalReel', 'echeanceDepassee', 'cibleAtteinte',
  'dure', 'chemins', 'atteints', 'durables', 'epuisementP10', 'epuisementP50', 'effortProbable',
] as const;

const COURBES = ['moisPoints', 'courbe', 'courbeReelle', 'p10', 'p50', 'p90', 'p10Reel', 'p50Reel', 'p90Reel'] as const;

export const MESSAGES_REFUS: Readonly<Record<number, string>> = {
  [-1]: 'Projection impossible : hypothèses hors limites (inflation au-dessus de −100 %, volatilité positive), corrigez-les',
  [-2]: 'Projection impossible : date cible à plus de 100 ans, choisissez-en une plus proche',
  [-3]: 'Projection impossible : la retraite doit durer de 0 à 100 ans, réduisez sa durée',
};

function exportsValides(e: WebAssembly.Exports): e is WebAssembly.Exports & ExportsNoyau {
  return e.memory instanceof WebAssembly.Memory && FONCTIONS.every((n) => typeof e[n] === 'function');
}

function octets(base64: string): Uint8Array<ArrayBuffer> {
  const binaire = atob(base64);
  const sortie = new Uint8Array(binaire.length);
  for (let i = 0; i < binaire.length; i++) sortie[i] = binaire.charCodeAt(i);
  return sortie;
}

function envelopper(noyau: ExportsNoyau): MoteurProjection {
  const pointsMax = noyau.nkp_points_max();
  const versementsMax = noyau.nkp_versements_max();
  // La mémoire ne grandit pas (taille fixée à l'édition des liens) : vues gardées.
  const memoire = new Float64Array(noyau.memory.buffer);
  const entrees = noyau.nkp_entrees() / 8;
  const versements = noyau.nkp_versements() / 8;
  const sorties = noyau.nkp_sorties() / 8;
  const courbes = noyau.nkp_courbes() / 8;
  return {
    projeter(e) {
      if (e.versements.length > versementsMax) return `Projection impossible : plus de ${versementsMax} versements mensuels`;
      const valeurs = [
        e.capitalCible, e.capitalActuel, e.budgetMensuel, e.revenusGarantis, e.renteVisee, e.mois, e.moisRetraite,
        e.finFixe ? 1 : 0, e.rendementAnnuel, e.inflationAnnuelle, e.volatiliteAnnuelle, e.chemins, e.graine,
        e.versements.length,
      ];
      valeurs.forEach((v, k) => {
        memoire[entrees + k] = v;
      });
      memoire.set(e.versements, versements);
      const points = noyau.nkp_projeter();
      if (points < 0) return MESSAGES_REFUS[points] ?? MESSAGES_REFUS[-1] ?? '';
      const r: Record<string, unknown> = {};
      SORTIES.forEach((cle, k) => {
        const v = memoire[sorties + k] ?? 0;
        r[cle] = cle === 'echeanceDepassee' || cle === 'cibleAtteinte' || cle === 'dure' ? v === 1 : v;
      });
      COURBES.forEach((cle, rang) => {
        r[cle] = Array.from(memoire.subarray(courbes + rang * pointsMax, courbes + rang * pointsMax + points));
      });
      return r as unknown as ResultatProjection;
    },
    moisEntre: (r, c) => noyau.nkp_mois_entre(r.jour, r.mois, r.annee, c.jour, c.mois, c.annee),
    dateValide: (d) => noyau.nkp_date_valide(d.jour, d.mois, d.annee) === 1,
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
