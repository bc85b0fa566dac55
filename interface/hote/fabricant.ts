// Identité du fabricant, fixée à la construction : formation, aide, à propos et WhatsApp la lisent ici.
// CMakeLists.txt relit SITE_FABRICANT dans ce fichier pour le préfixe de lien permis par l'hôte :
// garder la forme « export const SITE_FABRICANT = '…'; » sur une seule ligne.

/** Mot de marque des titres officiels. */
export const MARQUE_FABRICANT = 'NAKORI';
export const SLOGAN_FABRICANT = 'Préparer sa retraite en toute souveraineté';
/**
 * Numéro d'assistance WhatsApp ; vide : WhatsApp demande le destinataire à l'utilisateur, et
 * les écrans (aide, à propos, titres) omettent la ligne.
 */
export const NUMERO_ASSISTANCE_FABRICANT = '';
export const SITE_FABRICANT = 'https://nakori.example/';
/** Titre imprimé à la place d'un nom de personne sous la signature. */
export const TITRE_MANAGER = 'Direction générale NAKORI';

/** Visuels officiels, PNG produits à la construction depuis les SVG de content/medias/officiels/. */
export const VISUELS_FABRICANT = {
  logo: './medias/officiels/logo-nakori.png',
  signature: './medias/officiels/signature-manager.png',
  cachet: './medias/officiels/cachet-nakori.png',
} as const;

export type NomVisuel = keyof typeof VISUELS_FABRICANT;
