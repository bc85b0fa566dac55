// Tables de fiches changées hors de l'écran qui les montre (lot reçu d'un téléphone, règlement
// d'un conflit) : les listes, fiches ouvertes et tableau de bord s'y abonnent pour se relire.

type Ecouteur = (tables: ReadonlySet<string>) => void;

const ecouteurs = new Set<Ecouteur>();

/** Annonce les tables dont des fiches ont changé (après la validation de la transaction). */
export function signalerTablesModifiees(tables: Iterable<string>): void {
  const ensemble = new Set(tables);
  if (ensemble.size === 0) return;
  for (const e of [...ecouteurs]) e(ensemble);
}

/** Renvoie la fonction de désabonnement. */
export function abonnerTablesModifiees(ecouteur: Ecouteur): () => void {
  ecouteurs.add(ecouteur);
  return () => ecouteurs.delete(ecouteur);
}
