// Textes des conflits, qu'ils viennent d'un paquet ou du Wi-Fi.

/** « Reporter » : un conflit de paquet n'est gardé nulle part ; le même fichier le ramène. */
export const messageConflitsReportes = (conflits: readonly { source: string }[]) =>
  conflits.some((c) => c.source === 'paquet')
    ? "Conflits du paquet reportés : rien n'a été écrit. Importez de nouveau le même fichier pour les arbitrer."
    : '';

/** `supprimee` : côté dont la fiche était supprimée, pour un conflit entre suppression et modification. */
export function messageConflitResolu(id: string, choix: 'local' | 'distant', supprimee?: 'local' | 'distant'): string {
  const issue =
    supprimee === undefined || supprimee !== choix
      ? choix === 'local'
        ? 'version locale conservée'
        : supprimee === 'local'
          ? 'fiche recréée'
          : 'version distante appliquée'
      : choix === 'local'
        ? 'suppression conservée'
        : 'suppression appliquée';
  return `Conflit résolu sur ${id.slice(0, 10)} (${issue}).`;
}

export const messageConflitSansObjet = (id: string) => `Conflit résolu sur ${id.slice(0, 10)} (fiche supprimée des deux côtés).`;

/** Fiche changée pendant l'arbitrage : le dialogue montre ensuite la version enregistrée. */
export const messageConflitPerime = (version: string | null) =>
  `la fiche a été modifiée pendant l'arbitrage (${version === null ? 'elle est maintenant supprimée' : `version ${version} enregistrée`}) ; la comparaison montre maintenant son état actuel, choisissez de nouveau`;
