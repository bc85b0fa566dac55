// Règles de présentation reçues de l'appelant : format des montants et règle « est un montant ».

export interface FormatsDocument {
  /** « 85 000 000 FCFA » ; une valeur absente ou non numérique vaut 0. */
  formaterMontant(valeur: unknown, devise: string): string;
  /** Le champ est-il un montant pour les documents ? */
  estMontant(cle: string, type: string): boolean;
}

/** Texte d'une valeur de fiche ; vide quand elle est absente. */
export function texteValeur(valeur: unknown): string {
  if (valeur === undefined || valeur === null) return '';
  if (typeof valeur === 'string') return valeur;
  if (typeof valeur === 'number') return Number.isFinite(valeur) ? String(valeur) : '';
  if (typeof valeur === 'boolean') return valeur ? 'Oui' : 'Non';
  return '';
}

/** Valeur de la première colonne, sinon les 8 premiers caractères de l'id quand elle est absente. */
export function referenceFiche(fiche: Readonly<Record<string, unknown>>, premiereColonne: string | undefined): string {
  const valeur = premiereColonne === undefined ? undefined : fiche[premiereColonne];
  if (valeur === undefined || valeur === null) return texteValeur(fiche.id).slice(0, 8);
  return texteValeur(valeur);
}
