// Identité non enregistrée au moment d'un verrouillage (bouton ou inactivité) : gardée en mémoire
// pour le compte, rendue à la prochaine ouverture des paramètres par ce compte. Rien n'est écrit
// sur le disque ; un rechargement de la page la perd : tant qu'il y en a une, la page demande
// confirmation avant de se recharger ou de se fermer.
import { CHAMPS_IDENTITE } from './identite';
import type { Structure } from '../../identite/structure';
import { retenirFermeture } from '../../ui/use-garde-fermeture';

export type ChampsIdentite = Pick<Structure, (typeof CHAMPS_IDENTITE)[number]>;

export const MESSAGE_BROUILLON_REPRIS =
  "Vos modifications de l'identité, non enregistrées au verrouillage, sont reprises ci-dessous : enregistrez-les avec « Enregistrer l'identité », ou quittez l'écran sans enregistrer pour les abandonner.";

const brouillons = new Map<string, ChampsIdentite>();

export const champsIdentite = (s: Structure): ChampsIdentite =>
  Object.fromEntries(CHAMPS_IDENTITE.map((c) => [c, s[c]])) as ChampsIdentite;

export function garderBrouillonIdentite(compteId: string, champs: ChampsIdentite): void {
  brouillons.set(compteId, champs);
  retenirFermeture('identite', true);
}

/** Brouillon du compte, retiré de la mémoire ; null sans brouillon. */
export function reprendreBrouillonIdentite(compteId: string): ChampsIdentite | null {
  const b = brouillons.get(compteId) ?? null;
  brouillons.delete(compteId);
  retenirFermeture('identite', brouillons.size > 0);
  return b;
}
