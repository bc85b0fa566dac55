// Évaluation des champs calculés et des indicateurs d'un module.
import type { DefinitionModule, ValeursFiche } from './types';

/** Copie des valeurs où chaque champ `calcule` est recalculé, dans l'ordre de définition. */
export function calculerChamps<T extends ValeursFiche>(module: DefinitionModule, valeurs: T): T {
  const resultat: ValeursFiche = { ...valeurs };
  for (const champ of module.champs) {
    if (champ.type === 'calcule' && champ.calcule) resultat[champ.cle] = champ.calcule(resultat);
  }
  return resultat as T;
}

export interface ValeurIndicateur {
  libelle: string;
  estMontant: boolean;
  valeur: number;
}

/** Chiffres clés du module sur les fiches données (celles que la liste affiche). */
export function evaluerIndicateurs(module: DefinitionModule, fiches: readonly ValeursFiche[]): ValeurIndicateur[] {
  return module.indicateurs.map((ind) => ({
    libelle: ind.libelle,
    estMontant: ind.estMontant === true,
    valeur: ind.formule(fiches),
  }));
}
