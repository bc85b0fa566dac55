// Dialogue de sauvegarde ouvert ou fermé : ouvert par les paramètres, dessiné par le cadre,
// fermé par « Annuler », un succès ou le pas de retour.
import type { Structure } from '../identite/structure';
import { creerSignal } from '../ui/signal';

/** `refus` : fichier choisi qui n'est pas une sauvegarde lisible, refusé avant la phrase secrète. */
export type DemandeSauvegarde = { mode: 'export' } | { mode: 'import'; texteFichier: string } | { mode: 'refus'; message: string };

const demande = creerSignal<DemandeSauvegarde | null>(null);

export const ouvrirDialogueSauvegarde = (d: DemandeSauvegarde): void => demande.ecrire(d);
export const fermerDialogueSauvegarde = (): void => demande.ecrire(null);
export const dialogueSauvegarde = (): DemandeSauvegarde | null => demande.lire();
export const abonnerDialogueSauvegarde = (f: (d: DemandeSauvegarde | null) => void) => demande.abonner(f);

/** Identité rangée par la dernière restauration : l'écran Paramètres la prend pour l'identité enregistrée. */
const identiteRestauree = creerSignal<Structure | null>(null);
export const signalerIdentiteRestauree = (s: Structure): void => identiteRestauree.ecrire(s);
export const abonnerIdentiteRestauree = (f: (s: Structure | null) => void) => identiteRestauree.abonner(f);
