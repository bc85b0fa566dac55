// Valeurs des fiches d'un paquet reçu : mêmes règles que le formulaire (nombres entiers exacts,
// textes bornés). Une seule fiche hors règle fait refuser tout le paquet, avant toute écriture.
import { cleAffichageFiche } from '../modules/cle-affichage';
import { erreurFiche } from '../modules/controle-valeurs';
import type { DefinitionModule, Fiche } from '../modules/types';

export const messagePaquetRefuse = (module: string, fiche: string, message: string) =>
  `Fichier de synchronisation refusé, rien n'a été importé. Fiche « ${fiche} » de « ${module} » : ${message}`;

/** Refus d'un paquet lisible dont une valeur enfreint sa règle ; son message est montré tel quel. */
export class PaquetRefuse extends Error {}

export function controlerValeursPaquet(module: DefinitionModule, fiches: readonly Fiche[]): void {
  for (const fiche of fiches) {
    const e = erreurFiche(module, fiche);
    if (e) throw new PaquetRefuse(messagePaquetRefuse(module.nom, cleAffichageFiche(module, fiche), e.message));
  }
}

/**
 * Changements non envoyés d'un téléphone : une fiche hors règle est écartée (nommée dans le
 * message) au lieu de faire refuser tout le fichier ; le fichier reste la copie de référence.
 */
export function ecarterValeursHorsRegle(module: DefinitionModule, fiches: readonly Fiche[]): { gardees: Fiche[]; ecartees: string[] } {
  const gardees: Fiche[] = [];
  const ecartees: string[] = [];
  for (const fiche of fiches) {
    const e = erreurFiche(module, fiche);
    if (e) ecartees.push(`Fiche « ${cleAffichageFiche(module, fiche)} » de « ${module.nom} » : ${e.message}`);
    else gardees.push(fiche);
  }
  return { gardees, ecartees };
}
