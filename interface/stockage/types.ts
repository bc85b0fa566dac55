// Lignes stockées hors fiches : marques de suppression, journal, paramètres.

/** Marque de suppression d'une fiche, transmise aux autres appareils. */
export interface Tombstone {
  table: string;
  id: string;
  deleted_at: string;
  deleted_by: string;
  /** Version de la fiche supprimée (absente dans les marques anciennes). */
  version?: number;
}

/** Une entrée du journal d'audit chaîné. */
export interface EntreeJournal {
  id: string;
  horodatage: string;
  utilisateur: string;
  action: string;
  cible: string;
  details: string;
  hash_precedent: string;
  hash_courant: string;
}

/** Ligne {cle, valeur} des tables `parametres` et `meta`. */
export interface LigneCleValeur<T = unknown> {
  cle: string;
  valeur: T;
}

/** Ligne de la table `comptes` (le type complet appartient aux comptes). */
export interface LigneCompte {
  [cle: string]: unknown;
  id: string;
}

/** Ligne de la table `formation` (le type complet appartient à la formation). */
export interface LigneFormation {
  [cle: string]: unknown;
  id: string;
}
