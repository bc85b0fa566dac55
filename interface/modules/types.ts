// Types de la description déclarative des modules et des fiches.

/** Identifiants des cinq modules, dans l'ordre de navigation. */
export type IdModule = 'module1' | 'module2' | 'module3' | 'module4' | 'module5';

/** Types de champ reconnus par les formulaires, listes et documents. */
export type TypeChamp =
  | 'texte'
  | 'textarea'
  | 'select'
  | 'statut'
  | 'date'
  | 'montant'
  | 'entier'
  | 'calcule'
  | 'reference';

/** Valeurs d'une fiche (partielle ou complète), indexées par `cle`. */
export type ValeursFiche = Record<string, unknown>;

/** Une fiche stockée : valeurs des champs du module et champs système. */
export interface Fiche {
  [cle: string]: unknown;
  id: string;
  op_uuid: string;
  version_enregistrement: number;
  cree_le: string;
  modifie_le: string;
  /** Vrai pour les fiches d'exemple ; absent si l'appelant ne l'a pas fourni. */
  est_exemple?: boolean;
  est_formation: boolean;
}

export interface DefinitionChamp {
  cle: string;
  libelle: string;
  type: TypeChamp;
  obligatoire?: boolean;
  court?: boolean;
  /** Valeur proposée pour une nouvelle fiche (et pour une cellule vide à l'import CSV). */
  auto?: () => string | number;
  /** Choix d'un champ `select` ou `statut`, dans l'ordre d'affichage. */
  options?: readonly string[];
  /** Formule d'un champ `calcule` : valeurs courantes → nombre (jamais négatif). */
  calcule?: (valeurs: ValeursFiche) => number;
  /** Pour un champ `reference` : table du module visé. */
  reference?: string;
  /** Longueur maximale en caractères ; absente : celle du genre du champ (`limites.ts`). */
  longueurMax?: number;
}

export interface Indicateur {
  libelle: string;
  estMontant?: boolean;
  /** Chiffre calculé sur les fiches affichées par la liste. */
  formule: (fiches: readonly ValeursFiche[]) => number;
}

export type SensTri = 'asc' | 'desc';

export interface TriDefaut {
  colonne: string;
  sens: SensTri;
}

export interface DocumentModule {
  id: string;
  nom: string;
  format: 'A4';
  signable: boolean;
}

export interface DefinitionModule {
  id: IdModule;
  nom: string;
  nomCourt: string;
  icone: string;
  table: string;
  objetCentral: string;
  champs: readonly DefinitionChamp[];
  /** Six colonnes ; la première nomme la fiche, les quatre premières sont indexées. */
  colonnes: readonly string[];
  triDefaut: TriDefaut;
  indicateurs: readonly Indicateur[];
  documents: readonly DocumentModule[];
  /** Fiches d'exemple (sans champs calculés ni champs système). */
  exemples: readonly ValeursFiche[];
}
