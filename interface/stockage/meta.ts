// Lecture et écriture typées des lignes {cle, valeur} des tables `parametres` et `meta`.
import { base } from './base';

/** Valeur d'un paramètre (ex. `structure`), ou `undefined` s'il n'existe pas. */
export async function lireParametre<T = unknown>(cle: string): Promise<T | undefined> {
  return (await base.parametres.get(cle))?.valeur as T | undefined;
}

export async function ecrireParametre<T>(cle: string, valeur: T): Promise<void> {
  await base.parametres.put({ cle, valeur });
}

/** Valeur d'une ligne interne (ex. `invitations_equipe`), ou `undefined`. */
export async function lireMeta<T = unknown>(cle: string): Promise<T | undefined> {
  return (await base.meta.get(cle))?.valeur as T | undefined;
}

export async function ecrireMeta<T>(cle: string, valeur: T): Promise<void> {
  await base.meta.put({ cle, valeur });
}
