// Noms des fichiers produits : code du produit puis instant d'export en millisecondes.
import { CODE_PRODUIT } from '../hote/configuration';

export const TYPE_JSON = 'application/json';

export const nomFichierSauvegarde = (ms: number) => `${CODE_PRODUIT}-sauvegarde-${ms}.nakori.json`;

export const nomFichierPaquet = (ms: number) => `sync-${CODE_PRODUIT}-${ms}.json`;
