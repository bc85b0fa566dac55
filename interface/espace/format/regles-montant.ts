// Trois règles qui décident si un champ est un montant, chacune pour son usage.

import type { DefinitionChamp } from '../../modules/types';

const MOTS_MONTANT = ['total', 'reste', 'valeur', 'montant', 'cout', 'recette'];

const MOTS_MONTANT_TELEPHONE = [
  'montant', 'solde', 'total', 'verse', 'attendu', 'arriere', 'avance', 'cout', 'prix', 'part_',
];
const EXCLUS_TELEPHONE = ['moyenne', 'pct'];

const MOTS_MONTANT_LIBELLE = [
  'montant', 'solde', 'total', 'part_', 'reste', 'arriere', 'avance', 'cout', 'prix',
];
const EXCLUS_LIBELLE = ['moyenne', 'pct', 'pourcent'];
const MOTS_DEVISE = ['FCFA', 'XAF', 'XOF', 'CDF', 'F CFA'];

const contientUn = (texte: string, mots: readonly string[]) => mots.some((m) => texte.includes(m));

/** Montant pour les listes, la page fiche, les documents, le tri et le résumé WhatsApp. */
export function estMontant(cle: string, type: string): boolean {
  if (type === 'montant') return true;
  return type === 'calcule' && contientUn(cle, MOTS_MONTANT);
}

/** Colonne montant de la liste compacte sur téléphone. */
export function estMontantTelephone(cle: string, type: string): boolean {
  if (type === 'montant') return true;
  if (type !== 'calcule') return false;
  const k = cle.toLowerCase();
  return contientUn(k, MOTS_MONTANT_TELEPHONE) && !contientUn(k, EXCLUS_TELEPHONE);
}

/** Le libellé du champ porte-t-il la devise ? */
export function libellePorteDevise(champ: Pick<DefinitionChamp, 'cle' | 'libelle' | 'type'>): boolean {
  if (champ.type === 'montant') return true;
  if (champ.type !== 'calcule') return false;
  const k = champ.cle.toLowerCase();
  if (contientUn(k, EXCLUS_LIBELLE)) return false;
  const libelle = champ.libelle.toUpperCase();
  return contientUn(libelle, MOTS_DEVISE) || contientUn(k, MOTS_MONTANT_LIBELLE);
}
