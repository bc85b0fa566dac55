// Valeurs d'un formulaire : défauts d'une nouvelle fiche, brouillon repris, fiche existante.

import type { DefinitionChamp, DefinitionModule, ValeursFiche } from '../../modules/types';
import { aujourdhui } from '../saisies/dates';

/** Défaut d'un champ : `auto`, sinon date du jour, sinon première option, sinon vide. */
export function valeurParDefaut(champ: DefinitionChamp): unknown {
  if (champ.auto) return champ.auto();
  if (champ.type === 'date') return aujourdhui();
  if ((champ.type === 'select' || champ.type === 'statut') && champ.options && champ.options.length > 0) {
    return champ.options[0];
  }
  return '';
}

export function valeursParDefaut(module: DefinitionModule): ValeursFiche {
  const valeurs: ValeursFiche = {};
  for (const champ of module.champs) valeurs[champ.cle] = valeurParDefaut(champ);
  return valeurs;
}

const estVide = (v: unknown) => v === undefined || v === null || v === '';

/** Nouvelle fiche : chaque champ vide du brouillon prend son défaut, le reste est gardé. */
export function valeursNouvelleFiche(module: DefinitionModule, brouillon: ValeursFiche): ValeursFiche {
  const valeurs: ValeursFiche = { ...brouillon };
  for (const champ of module.champs) {
    if (estVide(valeurs[champ.cle])) valeurs[champ.cle] = valeurParDefaut(champ);
  }
  delete valeurs.id;
  return valeurs;
}

/** Fiche existante : valeur de chaque champ (absente = vide) et son `id`. */
export function valeursFicheExistante(module: DefinitionModule, fiche: ValeursFiche): ValeursFiche {
  const valeurs: ValeursFiche = {};
  for (const champ of module.champs) {
    const v = fiche[champ.cle];
    valeurs[champ.cle] = v === undefined || v === null ? '' : v;
  }
  valeurs.id = fiche.id;
  return valeurs;
}

/** Version de base d'une modification (absente = 1). */
export function versionDeBase(fiche: ValeursFiche): number {
  const v = Number(fiche.version_enregistrement);
  return fiche.version_enregistrement === undefined || !Number.isFinite(v) ? 1 : v;
}
