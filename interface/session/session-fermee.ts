// La session de ce compte vient-elle d'être fermée ? Lu par un écran qui se démonte, pour garder
// une saisie laissée par un verrouillage (bouton ou inactivité).
import { lireMarqueurSession, stockageSession } from './session';

/**
 * Vrai quand le marqueur de session ne nomme plus ce compte : le verrouillage l'efface avant de
 * démonter le cadre. Sans stockage de session, on ne sait pas : faux, la saisie quittée est
 * abandonnée comme avant.
 */
export function sessionFermee(compteId: string): boolean {
  const stockage = stockageSession();
  return stockage !== null && lireMarqueurSession(stockage) !== compteId;
}
