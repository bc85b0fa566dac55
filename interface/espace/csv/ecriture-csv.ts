// Export CSV : en-tête des libellés, une ligne par fiche, « ; », BOM UTF-8, fins de ligne CR LF.

import type { DefinitionModule, ValeursFiche } from '../../modules/types';
import { valeurEnTexte } from '../liste/recherche';
import { neutraliserFormule } from './formules-csv';

export const SEPARATEUR_EXPORT = ';';
export const TYPE_CSV = 'text/csv;charset=utf-8';

/** Cellule entre guillemets (guillemets doublés) quand elle contient « ; », « " », CR ou LF. */
export function celluleCsv(texte: string): string {
  return /[;"\r\n]/.test(texte) ? `"${texte.replace(/"/g, '""')}"` : texte;
}

/** Texte d'une valeur : un nombre tel quel, un texte protégé contre l'exécution en formule. */
const texteValeur = (v: unknown) => (typeof v === 'number' ? valeurEnTexte(v) : neutraliserFormule(valeurEnTexte(v)));

export function ecrireCsv(module: DefinitionModule, fiches: readonly ValeursFiche[]): string {
  const lignes = [module.champs.map((c) => celluleCsv(c.libelle)).join(SEPARATEUR_EXPORT)];
  for (const fiche of fiches) {
    lignes.push(module.champs.map((c) => celluleCsv(texteValeur(fiche[c.cle]))).join(SEPARATEUR_EXPORT));
  }
  return '\uFEFF' + lignes.join('\r\n');
}

const deuxChiffres = (n: number) => String(n).padStart(2, '0');

/** « module1-01-12-2026.csv » */
export function nomFichierCsv(idModule: string, maintenant: Date = new Date()): string {
  return `${idModule}-${deuxChiffres(maintenant.getDate())}-${deuxChiffres(maintenant.getMonth() + 1)}-${maintenant.getFullYear()}.csv`;
}
