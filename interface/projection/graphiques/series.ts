// Données des trois graphiques et de leurs tableaux de remplacement. Pur.
import type { DonneesPlan } from '../donnees-plan';
import type { ResultatProjection } from '../noyau';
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
  /** Étiquettes de l'axe horizontal, une par point. */
  etiquettes: string[];
  series: Serie[];
  /** Zone entre deux séries (indices dans `series`), remplie d'une teinte légère. */
  bande?: [number, number];
  tableau: { entetes: string[]; lignes: string[][] };
}

function tableau(etiquettes: string[], series: Serie[], premier: string, formater: Formateur) {
  return {
    entetes: [premier, ...series.map((s) => s.libelle)],
    lignes: etiquettes.map((e, k) => [e, ...series.map((s) => (s.valeurs[k] == null ? '—' : formater(s.valeurs[k])))]),
  };
}

/** `avecBande` faux : courbe et cible seulement (sans Monte Carlo). */
export function graphiqueCapital(r: ResultatProjection, cible: number, anneeDepart: number, formater: Formateur, avecBande = true): DonneesGraphique {
  const etiquettes = r.moisPoints.map((m) => String(anneeDepart + Math.floor(m / 12)) + (m % 12 ? ` (+${m % 12} m)` : ''));
  const series: Serie[] = [
    { libelle: 'Centile 90', valeurs: r.p90, couleur: '--nakori-text-muted', forme: 'tirets' },
    { libelle: 'Centile 10', valeurs: r.p10, couleur: '--nakori-text-muted', forme: 'tirets' },
    { libelle: 'Médiane simulée', valeurs: r.p50, couleur: '--nakori-gold', forme: 'ligne' },
    { libelle: 'Capital projeté', valeurs: r.courbe, couleur: '--nakori-accent-texte', forme: 'ligne' },
    { libelle: 'Capital cible', valeurs: r.moisPoints.map(() => cible), couleur: '--nakori-danger-texte', forme: 'tirets' },
  ];
  if (!avecBande) {
    const simples = series.slice(3);
    return { etiquettes, series: simples, tableau: tableau(etiquettes, simples, 'Année', formater) };
  }
  return { etiquettes, series, bande: [0, 1], tableau: tableau(etiquettes, series, 'Année', formater) };
}

export function graphiqueEpargneMois(d: DonneesPlan, formater: Formateur): DonneesGraphique {
  const etiquettes = d.epargneParMois.map((m) => m.libelle);
  const series: Serie[] = [
    { libelle: 'Versements', valeurs: d.epargneParMois.map((m) => m.montant), couleur: '--nakori-accent-texte', forme: 'barres' },
  ];
  return { etiquettes, series, tableau: tableau(etiquettes, series, 'Mois', formater) };
}

export function graphiqueEpargneSupport(d: DonneesPlan, formater: Formateur): DonneesGraphique {
  const etiquettes = d.epargneParSupport.map((m) => m.libelle);
  const series: Serie[] = [
    { libelle: 'Déjà épargné', valeurs: d.epargneParSupport.map((m) => m.montant), couleur: '--nakori-gold', forme: 'barres' },
  ];
  return { etiquettes, series, tableau: tableau(etiquettes, series, 'Support', formater) };
}

export function graphiqueRevenusBudget(d: DonneesPlan, r: ResultatProjection, formater: Formateur): DonneesGraphique {
  const etiquettes = ['Revenus passifs', "Rente du capital (monnaie d'aujourd'hui)", 'Budget futur'];
  const series: Serie[] = [
    {
      libelle: 'Par mois',
      valeurs: [d.revenusPassifsMensuels, r.renteReelle, d.budgetMensuel],
      couleur: '--nakori-accent-texte',
      forme: 'barres',
    },
  ];
  return { etiquettes, series, tableau: tableau(etiquettes, series, 'Poste', formater) };
}
