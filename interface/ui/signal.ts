// Petite valeur observable en mémoire (dialogues et conflits partagés par le cadre).

export interface Signal<T> {
  lire(): T;
  ecrire(valeur: T): void;
  /** Appelle l'écouteur à chaque changement ; renvoie la fonction de désabonnement. */
  abonner(ecouteur: (valeur: T) => void): () => void;
}

export function creerSignal<T>(initiale: T): Signal<T> {
  let valeur = initiale;
  const ecouteurs = new Set<(valeur: T) => void>();
  return {
    lire: () => valeur,
    ecrire(nouvelle) {
      if (Object.is(nouvelle, valeur)) return;
      valeur = nouvelle;
      for (const e of [...ecouteurs]) e(valeur);
    },
    abonner(ecouteur) {
      ecouteurs.add(ecouteur);
      return () => ecouteurs.delete(ecouteur);
    },
  };
}
