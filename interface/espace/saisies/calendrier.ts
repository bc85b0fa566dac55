// Calendrier du champ date : mois, années proposées, grille commençant le lundi.

import { joursDuMois, verifierDateStricte } from './dates';

export const MOIS_CALENDRIER = [
  'Janvier', 'Février', 'Mars', 'Avril', 'Mai', 'Juin',
  'Juillet', 'Août', 'Septembre', 'Octobre', 'Novembre', 'Décembre',
] as const;
export const JOURS_SEMAINE = ['Lu', 'Ma', 'Me', 'Je', 'Ve', 'Sa', 'Di'] as const;

export const ANNEE_CALENDRIER_MIN = 1920;
export const ANNEE_CALENDRIER_MAX = 2050;

export const ANNEES_CALENDRIER: readonly number[] = Array.from(
  { length: ANNEE_CALENDRIER_MAX - ANNEE_CALENDRIER_MIN + 1 },
  (_, i) => ANNEE_CALENDRIER_MIN + i,
);

export const reculerDixAns = (annee: number) => Math.max(ANNEE_CALENDRIER_MIN, annee - 10);
export const avancerDixAns = (annee: number) => Math.min(ANNEE_CALENDRIER_MAX, annee + 10);

export interface MoisAffiche {
  /** 1 à 12 */
  mois: number;
  annee: number;
}

/** Mois de la valeur quand elle passe le contrôle strict, sinon le mois courant. */
export function moisInitial(valeur: string, maintenant: Date = new Date()): MoisAffiche {
  const r = verifierDateStricte(valeur);
  if (r.valide && r.iso) return { annee: Number(r.iso.slice(0, 4)), mois: Number(r.iso.slice(5, 7)) };
  return { annee: maintenant.getFullYear(), mois: maintenant.getMonth() + 1 };
}

/** Cases vides avant le 1er (0 pour un lundi) et nombre de jours du mois. */
export function grilleMois(mois: number, annee: number): { vides: number; jours: number } {
  const premier = new Date(annee, mois - 1, 1);
  premier.setFullYear(annee);
  const vides = (premier.getDay() + 6) % 7;
  const jours = joursDuMois(mois, annee);
  return { vides, jours };
}

const deuxChiffres = (n: number) => String(n).padStart(2, '0');

export function texteDate(jour: number, mois: number, annee: number): string {
  return `${deuxChiffres(jour)}/${deuxChiffres(mois)}/${String(annee).padStart(4, '0')}`;
}

/** Date JJ/MM/AAAA valide → AAAA-MM-JJ pour le sélecteur système, sinon vide. */
export function isoDeValeur(valeur: string): string {
  const r = verifierDateStricte(valeur);
  return r.valide && r.iso ? r.iso : '';
}
