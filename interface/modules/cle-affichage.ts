// Clé d'affichage d'une fiche : libellés d'action, confirmation, valeur des champs référence.
import type { DefinitionModule, ValeursFiche } from './types';

const PREFIXES_CLE = ['numero', 'reference', 'code'];

function texteNettoye(valeur: unknown): string {
  if (typeof valeur === 'string') return valeur.trim();
  if (typeof valeur === 'number' && Number.isFinite(valeur)) return String(valeur);
  return '';
}

/**
 * Première valeur non vide (espaces retirés) parmi : `designation`, les champs du module
 * dont la clé commence par « numero », « reference » ou « code » (ordre de définition), l'`id`.
 */
export function cleAffichageFiche(module: DefinitionModule, fiche: ValeursFiche): string {
  const candidats: unknown[] = [fiche.designation];
  for (const champ of module.champs) {
    if (PREFIXES_CLE.some((p) => champ.cle.startsWith(p))) candidats.push(fiche[champ.cle]);
  }
  candidats.push(fiche.id);
  for (const c of candidats) {
    const texte = texteNettoye(c);
    if (texte !== '') return texte;
  }
  return '';
}
