// Lecture et écriture de l'identité de l'organisation dans la base locale.

import { ecrireParametre, lireParametre } from '../stockage/meta';
import { CLE_STRUCTURE, superposerStructure, type Structure } from './structure';

/** Identité de travail ; les défauts quand aucune ligne n'est stockée. */
export async function lireStructure(): Promise<Structure> {
  return superposerStructure(await lireParametre(CLE_STRUCTURE));
}

/** Remplace l'objet stocké ; une erreur de la base remonte à l'appelant. */
export async function enregistrerStructure(structure: Structure): Promise<void> {
  await ecrireParametre(CLE_STRUCTURE, { ...structure });
}
