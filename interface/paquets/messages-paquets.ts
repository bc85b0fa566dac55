// Textes des paquets de synchronisation.

export const MESSAGE_PAQUET_INVALIDE = 'Fichier de synchronisation invalide.';

export const messagePaquetExporte = (suppressions: number, messageFichier: string) =>
  `Paquet de synchronisation exporté (incluant ${suppressions} suppression(s)). ${messageFichier}`;

export const messageSynchronisation = (a: number, m: number, s: number, c: number) =>
  `Synchronisation : ${a} ajouté(s), ${m} mis à jour, ${s} supprimé(s), ${c} conflit(s) à arbitrer.`;

/** Complément du message d'import d'un paquet de changements non envoyés par un téléphone. */
export const messageChangementsEcartes = (motifs: readonly string[]) =>
  `${motifs.length} changement(s) hors règle laissé(s) de côté (gardez le fichier) : ${motifs.join(' ; ')}`;

export const messageChangementsNonEnvoyes = (n: number, auteur: string) =>
  `Ce fichier portait ${n} changement(s) fait(s) sur un téléphone${auteur ? ` par ${auteur}` : ''} et jamais envoyé(s) : chacun a été comparé à la fiche d'ici ; ceux faits sur une version modifiée depuis sont à arbitrer.`;
