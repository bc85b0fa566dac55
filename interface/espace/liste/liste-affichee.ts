// Liste affichée d'un module : filtre de statut, recherche, tri ; fiches des indicateurs ; ligne de compte.

import type { DefinitionModule, SensTri, ValeursFiche } from '../../modules/types';
import { filtrerParRecherche, valeurEnTexte } from './recherche';
import { trierFiches } from './tri';

export const FILTRE_TOUS = 'TOUS';

export interface CriteresListe {
  recherche: string;
  filtreStatut: string;
  triColonne: string | null;
  triSens: SensTri;
}

/** Premier champ `statut` du module (il porte le filtre et les badges). */
export function champStatut(module: DefinitionModule) {
  return module.champs.find((c) => c.type === 'statut');
}

export function filtrerParStatut<T extends ValeursFiche>(module: DefinitionModule, fiches: readonly T[], filtre: string): T[] {
  const statut = champStatut(module);
  if (!statut || filtre === FILTRE_TOUS) return fiches.slice();
  return fiches.filter((f) => valeurEnTexte(f[statut.cle]) === filtre);
}

/** Tri des fiches chargées ; sans colonne, l'ordre chargé est gardé. */
export function trierListe<T extends ValeursFiche>(
  module: DefinitionModule,
  fiches: readonly T[],
  triColonne: string | null,
  triSens: SensTri,
): T[] {
  if (!triColonne) return fiches.slice();
  const champ = module.champs.find((c) => c.cle === triColonne);
  return trierFiches(fiches, triColonne, triSens, champ);
}

/** Filtre de statut puis recherche ; l'ordre reçu est gardé. */
export function filtrerListe<T extends ValeursFiche>(
  module: DefinitionModule,
  fiches: readonly T[],
  recherche: string,
  filtreStatut: string,
): T[] {
  return filtrerParRecherche(filtrerParStatut(module, fiches, filtreStatut), recherche);
}

/**
 * Filtre, recherche et tri. Trier d'abord puis filtrer donne le même résultat (tri stable,
 * filtres qui gardent l'ordre) : l'espace garde la liste triée et ne refiltre qu'à la frappe.
 */
export function listeAffichee<T extends ValeursFiche>(module: DefinitionModule, fiches: readonly T[], criteres: CriteresListe): T[] {
  return filtrerListe(module, trierListe(module, fiches, criteres.triColonne, criteres.triSens), criteres.recherche, criteres.filtreStatut);
}

const estExemple = (f: ValeursFiche) => f.est_exemple === true;

/** Vrai quand la liste n'est pas vide et ne contient que des exemples. */
export function seulementExemples(fiches: readonly ValeursFiche[]): boolean {
  return fiches.length > 0 && fiches.every(estExemple);
}

/** Fiches données aux indicateurs : sans les exemples, sauf si la liste n'a que des exemples. */
export function fichesIndicateurs<T extends ValeursFiche>(affichees: readonly T[]): readonly T[] {
  return seulementExemples(affichees) ? affichees : affichees.filter((f) => !estExemple(f));
}

/** « 3 éléments (exemples) · Lecture seule » */
export function ligneCompte(affichees: readonly ValeursFiche[], peutEcrire: boolean): string {
  const n = affichees.length;
  let texte = `${n} ${n > 1 ? 'éléments' : 'élément'}`;
  if (seulementExemples(affichees)) texte += ' (exemples)';
  if (!peutEcrire) texte += ' · Lecture seule';
  return texte;
}

/** Clic sur un en-tête : même colonne → sens inverse ; autre colonne → croissant. */
export function triApresClic(
  courant: { triColonne: string | null; triSens: SensTri },
  colonne: string,
): { triColonne: string; triSens: SensTri } {
  if (courant.triColonne === colonne) return { triColonne: colonne, triSens: courant.triSens === 'asc' ? 'desc' : 'asc' };
  return { triColonne: colonne, triSens: 'asc' };
}

/** Case « Tout sélectionner » : cochée quand la sélection compte autant d'ids que la liste. */
export function toutEstSelectionne(selection: readonly string[], affichees: readonly ValeursFiche[]): boolean {
  return affichees.length > 0 && selection.length === affichees.length;
}

/** Bascule de « Tout sélectionner ». */
export function basculerTout(selection: readonly string[], affichees: readonly ValeursFiche[]): string[] {
  if (selection.length === affichees.length) return [];
  return affichees.map((f) => String(f.id));
}

/** Somme des valeurs numériques (non numériques ignorées), arrondie à deux décimales. */
export function totalColonne(fiches: readonly ValeursFiche[], cle: string): number {
  let somme = 0;
  for (const f of fiches) {
    const v = f[cle];
    const n = typeof v === 'number' ? v : typeof v === 'string' && v.trim() !== '' ? Number(v) : NaN;
    if (Number.isFinite(n)) somme += n;
  }
  return Math.round(somme * 100) / 100;
}
