// Lecture du démarrage par Dexie, quand la page n'a pas pu la faire avant le code.
import type { Compte } from '../../securite/compte';
import { CLE_INVITATIONS } from '../../securite/equipe/invitations';
import { base } from '../../stockage/base';
import { lireMeta } from '../../stockage/meta';
import type { Structure } from '../../identite/structure';
import { lireStructure } from '../../identite/structure-stockage';

export async function lireDemarrageParDexie(): Promise<{ comptes: Compte[]; structure: Structure; invitations: unknown }> {
  const comptes = (await base.comptes.toArray()) as unknown as Compte[];
  return { comptes, structure: await lireStructure(), invitations: await lireMeta<unknown>(CLE_INVITATIONS) };
}
