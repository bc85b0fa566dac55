// Données des graphiques et de leurs tableaux de remplacement. Pur.
import { moisPlus, texteMois } from '../calendrier';
import type { DonneesPlan } from '../donnees-plan';
import type { DateCivile, ResultatProjection } from '../noyau';
import type { Formateur } from '../phrase';

/** Couleur d'une série : nom d'une variable de thème. */
export type VariableTheme = `--nakori-${string}`;

export interface Serie {
  libelle: string;
  valeurs: (number | null)[];
  couleur: VariableTheme;
  forme: 'ligne' | 'tirets' | 'barres';
}

export interface DonneesGraphique {
  /** Étiquettes des points (tableau et légende), une par point. */
  etiquettes: string[];
  /** Étiquettes courtes de l'axe du temps (« 06/2041 ») ; absentes : `etiquettes`. */
  etiquettesAxe?: string[];
  /** Point marqué d'un trait vertical, toujours gradué : le départ à la retraite. */
  repere?: { indice: number; libelle: string };
  series: Serie[];
  /** Zone entre deux séries (indices dans `series` : la haute puis la basse), remplie d'une teinte légère. */
  bande?: [number, number];
  tableau: { entetes: string[]; lignes: string[][] };
  /** Phrase montrée à la place d'un graphique sans valeur. */
  vide: string;
}

function tableau(etiquettes: string[], series: Serie[], premier: string, formater: Formateur) {
  return {
    entetes: [premier, ...series.map((s) => s.libelle)],
    lignes: etiquettes.map((e, k) => [e, ...series.map((s) => (s.valeurs[k] == null ? '—' : formater(s.valeurs[k])))]),
  };
}

/** Vrai si aucune série n'a de valeur non nulle : le graphique serait un axe sans rien. */
export function estVide(d: DonneesGraphique): boolean {
  return d.etiquettes.length === 0 || d.series.every((s) => s.valeurs.every((v) => v == null || v === 0));
}

export interface OptionsCapital {
  cible: number;
  aujourdhui: DateCivile;
  /** Inflation annuelle (0,03) pour la cible en monnaie de chaque année. */
  inflation: number;
  nominal: boolean;
  avecBande: boolean;
  /** Premier jour de la retraite (la date cible à venir) : les points de la retraite sont comptés
   *  depuis lui, comme les dates de la phrase ; absent : depuis aujourd'hui. */
  depart?: DateCivile;
}

/** Mois d'un point : l'épargne comptée depuis aujourd'hui, la retraite depuis le départ (comme la phrase). */
function moisPoint(m: number, mois: number, o: Pick<OptionsCapital, 'aujourdhui' | 'depart'>): string {
  const n = Math.max(0, mois);
  return texteMois(m < n || !o.depart ? moisPlus(o.aujourdhui, m) : moisPlus(o.depart, m - n));
}

/** Étiquette d'un point : mois de l'épargne depuis aujourd'hui, mois de la retraite depuis le départ. */
export function etiquettePoint(m: number, mois: number, o: Pick<OptionsCapital, 'aujourdhui' | 'depart'>): string {
  const n = Math.max(0, mois);
  return moisPoint(m, mois, o) + (m === n && n > 0 ? ' (départ)' : '');
}

/** Capital sur les deux phases : épargne jusqu'à la date cible, puis retraite. */
export function graphiqueCapital(r: ResultatProjection, o: OptionsCapital, formater: Formateur): DonneesGraphique {
  const etiquettes = r.moisPoints.map((m) => etiquettePoint(m, r.mois, o));
  const axe = {
    etiquettesAxe: r.moisPoints.map((m) => moisPoint(m, r.mois, o)),
    ...(r.mois > 0 && r.moisPoints.includes(r.mois) ? { repere: { indice: r.moisPoints.indexOf(r.mois), libelle: 'Départ' } } : {}),
  };
  const choisir = (nominal: number[], reel: number[]) => (o.nominal ? nominal : reel);
  const cible = r.moisPoints.map((m) => (m <= r.mois ? Math.round(o.nominal ? o.cible * (1 + o.inflation) ** (m / 12) : o.cible) : null));
  const lignes: Serie[] = [
    { libelle: 'Médiane simulée', valeurs: choisir(r.p50, r.p50Reel), couleur: '--nakori-gold', forme: 'ligne' },
    { libelle: 'Capital projeté', valeurs: choisir(r.courbe, r.courbeReelle), couleur: '--nakori-accent-texte', forme: 'ligne' },
    { libelle: 'Capital cible', valeurs: cible, couleur: '--nakori-danger-texte', forme: 'tirets' },
  ];
  const vide = 'Aucun capital à représenter : saisissez un capital déjà constitué ou des versements.';
  if (!o.avecBande) {
    const simples = lignes.slice(1);
    return { etiquettes, ...axe, series: simples, tableau: tableau(etiquettes, simples, 'Mois', formater), vide };
  }
  const series: Serie[] = [
    { libelle: 'Centile 90', valeurs: choisir(r.p90, r.p90Reel), couleur: '--nakori-text-muted', forme: 'tirets' },
    { libelle: 'Centile 10', valeurs: choisir(r.p10, r.p10Reel), couleur: '--nakori-text-muted', forme: 'tirets' },
    ...lignes,
  ];
  return { etiquettes, ...axe, series, bande: [0, 1], tableau: tableau(etiquettes, series, 'Mois', formater), vide };
}

/** Versements prévus des 12 mois qui viennent (contrats ou somme saisie). */
export function graphiqueVersements(versements: readonly number[], aujourdhui: DateCivile, formater: Formateur): DonneesGraphique {
  const etiquettes = Array.from({ length: 12 }, (_, k) => texteMois(moisPlus(aujourdhui, k + 1)));
  const series: Serie[] = [
    { libelle: 'Versements prévus', valeurs: etiquettes.map((_, k) => Math.round(versements[k] ?? 0)), couleur: '--nakori-accent-texte', forme: 'barres' },
  ];
  return { etiquettes, series, tableau: tableau(etiquettes, series, 'Mois', formater), vide: 'Aucun versement prévu dans les 12 prochains mois.' };
}

export function graphiqueEpargneSupport(d: DonneesPlan, formater: Formateur): DonneesGraphique {
  const etiquettes = d.epargneParSupport.map((m) => m.libelle);
  const series: Serie[] = [
    { libelle: 'Déjà épargné', valeurs: d.epargneParSupport.map((m) => m.montant), couleur: '--nakori-gold', forme: 'barres' },
  ];
  return { etiquettes, series, tableau: tableau(etiquettes, series, 'Support', formater), vide: 'Aucune épargne enregistrée pour ce plan.' };
}

/** Par mois, en monnaie d'aujourd'hui : revenus garantis (après l'arrêt de ceux des actifs vendus), rente du capital, budget. */
export function graphiqueRevenusBudget(d: DonneesPlan, r: ResultatProjection, formater: Formateur, garantisArretes = 0): DonneesGraphique {
  const etiquettes = ['Revenus garantis', 'Rente du capital', 'Budget'];
  const series: Serie[] = [
    {
      libelle: "Par mois (monnaie d'aujourd'hui)",
      valeurs: [d.revenusGarantis - garantisArretes, r.renteReelle, d.budgetMensuel],
      couleur: '--nakori-accent-texte',
      forme: 'barres',
    },
  ];
  return { etiquettes, series, tableau: tableau(etiquettes, series, 'Poste', formater), vide: 'Ni revenu, ni rente, ni budget pour ce plan.' };
}
