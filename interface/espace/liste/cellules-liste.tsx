// Registre type de champ → contenu d'une cellule de liste (tableau et liste téléphone).
import type { VNode } from 'preact';
import type { DefinitionChamp, TypeChamp } from '../../modules/types';
import { BadgeStatut } from '../fiche/BadgeStatut';
import { formaterMontant } from '../format/montants';
import { valeurEnTexte } from './recherche';
import { estMontant } from '../format/regles-montant';

type RenduCellule = (champ: DefinitionChamp, valeur: unknown, devise: string) => VNode | string;

const texte: RenduCellule = (_c, v) => valeurEnTexte(v);
const montant: RenduCellule = (_c, v, devise) => formaterMontant(v, devise);

const RENDUS: Readonly<Record<TypeChamp, RenduCellule>> = {
  texte,
  textarea: texte,
  select: texte,
  date: texte,
  entier: texte,
  reference: texte,
  montant,
  statut: (_c, v) => <BadgeStatut statut={v} />,
  calcule: (c, v, devise) => (estMontant(c.cle, c.type) ? formaterMontant(v, devise) : valeurEnTexte(v)),
};

/** Types dont la valeur ne se coupe jamais (montants, dates, codes, statuts). */
const INSECABLES: ReadonlySet<TypeChamp> = new Set(['montant', 'calcule', 'date', 'entier', 'reference', 'statut']);

/** Une cellule de texte libre se replie aux espaces ; un montant ou un code reste d'un seul tenant. */
export function celluleInsecable(champ: Pick<DefinitionChamp, 'type' | 'auto'>): boolean {
  return INSECABLES.has(champ.type) || (champ.type === 'texte' && champ.auto !== undefined);
}

export function contenuCellule(champ: DefinitionChamp, valeur: unknown, devise: string): VNode | string {
  return (RENDUS[champ.type] ?? texte)(champ, valeur, devise);
}
