// Réglages fixés à la construction.
import { NUMERO_ASSISTANCE_FABRICANT } from './fabricant';

export const NOM_PRODUIT = 'NAKORI Velorane';
/** Code court du produit, en tête des noms de sauvegardes et de paquets. */
export const CODE_PRODUIT = 'vlr';
/**
 * Numéro d'assistance WhatsApp utilisé quand l'appelant ne donne aucun numéro (identité du
 * fabricant) ; vide : WhatsApp demande alors le destinataire à l'utilisateur.
 */
export const NUMERO_ASSISTANCE_WHATSAPP: string = NUMERO_ASSISTANCE_FABRICANT;
export const PREFIXE_WHATSAPP = 'https://wa.me/';
