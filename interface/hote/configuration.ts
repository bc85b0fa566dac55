// Réglages fixés à la construction.

export const NOM_PRODUIT = 'NAKORI Velorane';
/** Numéro d'assistance WhatsApp utilisé quand l'appelant ne donne aucun numéro. */
export const NUMERO_ASSISTANCE_WHATSAPP: string = import.meta.env?.VITE_NAKORI_NUMERO_ASSISTANCE ?? '22500000000';
export const PREFIXE_WHATSAPP = 'https://wa.me/';
