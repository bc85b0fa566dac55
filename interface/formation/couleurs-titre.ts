// Couleurs propres aux titres officiels (papier blanc), les mêmes quel que soit le thème.
import { COULEURS_DOCUMENT } from '../documents/couleurs-document';

export const COULEURS_TITRE = {
  ...COULEURS_DOCUMENT,
  bordSignature: '#E2E8F0',
  filetTableau: '#94A3B8',
  fondLibelle: '#F8FAFC',
} as const;

/** Variables CSS `--nk-titre-*` posées sur la carte du titre à l'écran. */
export const VARIABLES_TITRE: Record<string, string> = Object.fromEntries(
  Object.entries(COULEURS_TITRE).map(([nom, valeur]) => [`--nk-titre-${nom.replace(/[A-Z]/g, (c) => `-${c.toLowerCase()}`)}`, valeur]),
);
