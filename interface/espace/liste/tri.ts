// Tri stable des fiches : montants et entiers en nombres, dates en AAAA-MM-JJ, sinon collation française.

import { enNombre } from '../../modules/nombres';
import type { DefinitionChamp, SensTri } from '../../modules/types';
import { valeurEnTexte } from './recherche';
import { estMontant } from '../format/regles-montant';

const collation = new Intl.Collator('fr');
const DATE_SAISIE = /^(\d{2})\/(\d{2})\/(\d{4})$/;

export type NatureTri = 'nombre' | 'date' | 'texte';

/** Façon de comparer une colonne, d'après le type de son champ. */
export function natureTri(champ: Pick<DefinitionChamp, 'cle' | 'type'> | undefined): NatureTri {
  if (!champ) return 'texte';
  if (champ.type === 'entier' || estMontant(champ.cle, champ.type)) return 'nombre';
  if (champ.type === 'date') return 'date';
  return 'texte';
}

/** JJ/MM/AAAA devient AAAA-MM-JJ ; toute autre valeur reste telle quelle. */
export function cleDate(valeur: unknown): string {
  const texte = valeurEnTexte(valeur);
  const m = DATE_SAISIE.exec(texte);
  return m ? `${m[3]}-${m[2]}-${m[1]}` : texte;
}

const comparerTexteBrut = (a: string, b: string) => (a < b ? -1 : a > b ? 1 : 0);

/**
 * Trie une copie des fiches selon la clé et le sens. Les fiches égales gardent l'ordre reçu
 * (la plus récemment modifiée d'abord après le chargement). Clés calculées une fois par fiche.
 */
export function trierFiches<T extends Record<string, unknown>>(
  fiches: readonly T[],
  cle: string,
  sens: SensTri,
  champ: Pick<DefinitionChamp, 'cle' | 'type'> | undefined,
): T[] {
  const facteur = sens === 'asc' ? 1 : -1;
  const nature = natureTri(champ);
  const indices = fiches.map((_, i) => i);
  if (nature === 'nombre') {
    const cles = fiches.map((f) => enNombre(f[cle]));
    indices.sort((a, b) => facteur * (cles[a]! - cles[b]!) || a - b);
  } else if (nature === 'date') {
    const cles = fiches.map((f) => cleDate(f[cle]));
    indices.sort((a, b) => facteur * comparerTexteBrut(cles[a]!, cles[b]!) || a - b);
  } else {
    const cles = fiches.map((f) => valeurEnTexte(f[cle]));
    indices.sort((a, b) => facteur * collation.compare(cles[a]!, cles[b]!) || a - b);
  }
  return indices.map((i) => fiches[i]!);
}

/** Tri des fiches chargées : `modifie_le` décroissant, par comparaison de textes. */
export function trierParModification<T extends Record<string, unknown>>(fiches: readonly T[]): T[] {
  const cles = fiches.map((f) => valeurEnTexte(f.modifie_le));
  return fiches
    .map((_, i) => i)
    .sort((a, b) => comparerTexteBrut(cles[b]!, cles[a]!) || a - b)
    .map((i) => fiches[i]!);
}
