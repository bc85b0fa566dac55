// Réglages fixés à la construction.

export const NOM_PRODUIT = 'NAKORI Velorane';
/** Code court du produit, en tête des noms de sauvegardes et de paquets. */
export const CODE_PRODUIT = 'vlr';
/**
 * Numéro d'assistance WhatsApp utilisé quand l'appelant ne donne aucun numéro ; vide tant que
 * la construction n'en fournit pas : WhatsApp demande alors le destinataire à l'utilisateur.
 */
export const NUMERO_ASSISTANCE_WHATSAPP: string = import.meta.env?.VITE_NAKORI_NUMERO_ASSISTANCE ?? '';
export const PREFIXE_WHATSAPP = 'https://wa.me/';
