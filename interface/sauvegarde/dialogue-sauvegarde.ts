// Dialogue de sauvegarde ouvert ou fermé : ouvert par les paramètres, dessiné par le cadre,
// fermé par « Annuler », un succès ou le pas de retour ; pendant le chiffrement ou la
// restauration, seule la fin du travail le ferme.
import type { Structure } from '../identite/structure';
import { creerSignal } from '../ui/signal';

/** `refus` : fichier choisi qui n'est pas une sauvegarde lisible, refusé avant la phrase secrète. */
export type DemandeSauvegarde = { mode: 'export' } | { mode: 'import'; texteFichier: string } | { mode: 'refus'; message: string };

const demande = creerSignal<DemandeSauvegarde | null>(null);

let enTravail = false;

export const ouvrirDialogueSauvegarde = (d: DemandeSauvegarde): void => demande.ecrire(d);
/** Sans effet pendant le travail : un retour ou Échap ne laisse pas croire à une annulation. */
export const fermerDialogueSauvegarde = (): void => {
  if (!enTravail) demande.ecrire(null);
};
export const marquerTravailSauvegarde = (v: boolean): void => {
  enTravail = v;
};
export const dialogueSauvegarde = (): DemandeSauvegarde | null => demande.lire();
export const abonnerDialogueSauvegarde = (f: (d: DemandeSauvegarde | null) => void) => demande.abonner(f);

/** Identité rangée par la dernière restauration : l'écran Paramètres la prend pour l'identité enregistrée. */
const identiteRestauree = creerSignal<Structure | null>(null);
export const signalerIdentiteRestauree = (s: Structure): void => identiteRestauree.ecrire(s);
export const abonnerIdentiteRestauree = (f: (s: Structure | null) => void) => identiteRestauree.abonner(f);

/**
 * Issue d'un travail fini après la fermeture du cadre (verrouillage pendant une restauration) :
 * gardée jusqu'à ce qu'un cadre la prenne, pour que l'utilisateur sache ce qui a été écrit,
 * que le cadre revienne avant ou après la fin du travail.
 */
const messageEnAttente = creerSignal('');
export const garderMessageSauvegarde = (texte: string): void => messageEnAttente.ecrire(texte);
/** Appelle `prendre` avec le message en attente, maintenant et à chaque nouveau, puis l'oublie. */
export function recevoirMessageSauvegarde(prendre: (texte: string) => void): () => void {
  const livrer = (texte: string) => {
    if (!texte) return;
    messageEnAttente.ecrire('');
    prendre(texte);
  };
  livrer(messageEnAttente.lire());
  return messageEnAttente.abonner(livrer);
}
