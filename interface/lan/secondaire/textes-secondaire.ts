// Textes des changements qui restent sur un appareil secondaire : bandeau, déconnexion, écran
// « Rejoindre ».

const dont = (conflits: number) => (conflits > 0 ? `, dont ${conflits} conflit(s) en attente de votre choix` : '');

/** Confirmation d'une déconnexion voulue. */
export function texteDeconnexion(nombre: number, conflits: number, nom: string): string {
  if (nombre === 0) return "Plus aucun changement n'attend sur ce téléphone : vous pouvez vous déconnecter.";
  return (
    `${nombre} changement(s) de ${nom} n'ont pas été reçus par l'appareil maître${dont(conflits)}. ` +
    'Ils restent sur ce téléphone et repartiront à la prochaine connexion de ce compte dans ce navigateur ; ' +
    "vous pouvez aussi les exporter maintenant dans un fichier à remettre au Propriétaire."
  );
}

/** Écran « Rejoindre » : changements laissés par une session close (révocation, expiration, déconnexion). */
export function texteSessionFermee(nombre: number, conflits: number, nom: string): string {
  return (
    `${nombre} changement(s) de ${nom} n'ont pas été envoyés à l'appareil maître${dont(conflits)}. ` +
    'Ils repartiront à la prochaine connexion de ce compte dans ce navigateur ; si elle ne doit pas avoir lieu, ' +
    'exportez-les dans un fichier à remettre au Propriétaire, ou supprimez-les de cet appareil.'
  );
}

/** Bandeau : changements refusés par l'appareil maître, avec ses raisons. */
export function texteRefuses(nombre: number, raisons: readonly string[], enMemoire: boolean): string {
  const pourquoi = raisons.length > 0 ? ` : ${raisons.map((r) => r.replace(/\.$/, '')).join(' ; ')}` : '';
  return (
    `${nombre} changement(s) refusé(s) par l'appareil maître n'ont pas été enregistrés${pourquoi}. ` +
    'Exportez-les pour le Propriétaire, ou supprimez-les.' +
    (enMemoire ? " Ce navigateur n'a pas la place de les garder : exportez-les avant de fermer la page." : '')
  );
}
