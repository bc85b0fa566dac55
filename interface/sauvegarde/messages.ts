// Textes des sauvegardes chiffrées.

export const MESSAGE_PHRASE_COURTE = 'La phrase secrète doit contenir au moins 6 caractères.';
export const MESSAGE_ECHEC_SAUVEGARDE = 'Échec de la sauvegarde.';
export const MESSAGE_RESTAURATION_IMPOSSIBLE = 'Phrase secrète incorrecte ou fichier de sauvegarde invalide.';
export const LONGUEUR_MIN_PHRASE = 6;
export const MESSAGE_PAS_UNE_SAUVEGARDE = "Ce fichier n'est pas une sauvegarde NAKORI Velorane.";
export const MESSAGE_PHRASES_DIFFERENTES = 'Les deux phrases secrètes saisies sont différentes : retapez la même phrase dans les deux champs.';
export const MESSAGE_PHRASE_IRRECUPERABLE =
  "Personne, pas même l'assistance NAKORI, ne peut retrouver cette phrase secrète : sans elle, la sauvegarde restera illisible.";
export const MESSAGE_REMPLACEMENT = 'La restauration remplace toutes les fiches actuelles de cet appareil.';
export const MESSAGE_IDENTITE_REMPLACEE_AVANT =
  "L'identité de l'entreprise (Paramètres) est remplacée aussi par celle de la sauvegarde quand elle en porte une, modifications non enregistrées comprises.";
export const MESSAGE_IDENTITE_REMPLACEE = "Identité de l'entreprise reprise de la sauvegarde.";
export const MESSAGE_CONFIRMER_REMPLACEMENT =
  'Cochez « Je remplace les fiches actuelles » pour confirmer la restauration, ou annulez pour garder vos fiches.';

const nombre = (n: number) => n.toLocaleString('fr-FR').replace(/\s/g, ' ');

export const messageFormatInconnu = (version: number) =>
  `Format de sauvegarde ${String(version)} inconnu de cette version de NAKORI Velorane : restaurez ce fichier avec l'application qui l'a créé, ou choisissez une autre sauvegarde.`;

export const messageChiffrementInconnu = (algorithme: string) =>
  `Chiffrement « ${algorithme.slice(0, 40)} » non pris en charge (seul AES-256-GCM l'est) : choisissez une sauvegarde faite par NAKORI Velorane.`;

export const messageDerivationInconnue = (kdf: string) =>
  `Dérivation de clé « ${kdf.slice(0, 40)} » non prise en charge (seule PBKDF2-SHA-256 l'est) : choisissez une sauvegarde faite par NAKORI Velorane.`;

export const messageIterationsFaibles = (iterations: number) =>
  `Protection trop faible : ${nombre(iterations)} itérations de dérivation au lieu d'au moins 600 000. Ce fichier est refusé ; choisissez une sauvegarde faite par NAKORI Velorane.`;

export const messageIterationsExcessives = (iterations: number, maximum: number) =>
  `Dérivation démesurée : ${Number.isSafeInteger(iterations) ? nombre(iterations) : `plus de ${nombre(Number.MAX_SAFE_INTEGER)}`} itérations demandées, au-delà du maximum de ${nombre(maximum)} que NAKORI Velorane accepte. Ce fichier est refusé ; choisissez une sauvegarde faite par NAKORI Velorane.`;

const NOMS_OCTETS = { sel: 'Sel de dérivation', iv: "Vecteur d'initialisation (IV)" } as const;

export const messageLongueurOctets = (quoi: keyof typeof NOMS_OCTETS, n: number, attendu: number) =>
  `${NOMS_OCTETS[quoi]} de ${n} octet(s) au lieu de ${attendu} : ce fichier est endommagé ou n'a pas été fait par NAKORI Velorane. Choisissez une autre sauvegarde.`;

export const messageRestaurationEchouee = (raison: string) =>
  `Restauration impossible : ${raison}. Aucune fiche n'a été modifiée ; réessayez ou choisissez une autre sauvegarde.`;

export const messageSauvegardeCreee = (messageFichier: string) => `Sauvegarde chiffrée AES-256-GCM créée. ${messageFichier}`;

export const messageRestauration = (tables: number, lignes: number) =>
  `Sauvegarde restaurée : ${tables} module(s), ${lignes} fiche(s).`;

/** Longueur en caractères (forme NFC, et non en unités UTF-16) : « 6 caractères » comme l'utilisateur les compte. */
export const phraseAssezLongue = (phrase: string) => [...phrase.normalize('NFC')].length >= LONGUEUR_MIN_PHRASE;
