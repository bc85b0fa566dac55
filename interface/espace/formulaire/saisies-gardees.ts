// Modification d'une fiche existante non enregistrée au verrouillage : gardée en mémoire pour le
// compte, le module et le mode (formation ou réel), rendue quand ce compte rouvre le module.
// Rien n'est écrit sur le disque ; un autre compte ne la voit jamais et ne la fait pas oublier :
// elle attend son auteur. Tant qu'il en reste, recharger ou fermer la page demande confirmation.
import type { Fiche, ValeursFiche } from '../../modules/types';
import { retenirFermeture } from '../../ui/use-garde-fermeture';

export interface SaisieGardee {
  /** Id de la fiche modifiée. */
  id: string;
  /** Valeurs saisies, non enregistrées. */
  valeurs: ValeursFiche;
  /** Copie enregistrée sur laquelle la saisie s'appuie (null : inconnue). */
  ficheDeBase: Fiche | null;
  versionBase: number;
}

/** compte → (module et mode → saisie) */
const gardees = new Map<string, Map<string, SaisieGardee>>();

const cleModule = (idModule: string, modeFormation: boolean) => `${idModule}-${modeFormation ? 'form' : 'op'}`;

const signaler = () => retenirFermeture('saisies-fiches', gardees.size > 0);

export function garderSaisie(compteId: string, idModule: string, modeFormation: boolean, saisie: SaisieGardee): void {
  let duCompte = gardees.get(compteId);
  if (!duCompte) gardees.set(compteId, (duCompte = new Map()));
  duCompte.set(cleModule(idModule, modeFormation), { ...saisie, valeurs: { ...saisie.valeurs } });
  signaler();
}

/** Saisie du compte pour ce module et ce mode, retirée de la mémoire ; null sans saisie. */
export function reprendreSaisie(compteId: string, idModule: string, modeFormation: boolean): SaisieGardee | null {
  const duCompte = gardees.get(compteId);
  const cle = cleModule(idModule, modeFormation);
  const s = duCompte?.get(cle) ?? null;
  duCompte?.delete(cle);
  if (duCompte?.size === 0) gardees.delete(compteId);
  signaler();
  return s;
}
