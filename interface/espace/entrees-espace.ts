// Entrées de l'espace de travail, renouvelées par la racine à chaque changement.

import type { DefinitionModule, Fiche } from '../modules/types';
import type { DroitsEspace } from './droits-espace';
import type { TablesRecues } from './chargement';
import type { EnvoyeurMutation } from './ecriture-fiche';

/** Boutons de documents (aperçu, impression, PDF, fiche vierge), branchés par les documents. */
export interface ActionsDocuments {
  apercuListe?: (fiches: readonly Fiche[]) => void;
  ficheVierge?: () => void;
  exporterSelection?: (fiches: readonly Fiche[]) => void;
  apercuFiche?: (fiche: Fiche) => void;
  imprimerFiche?: (fiche: Fiche) => void;
  exporterFiche?: (fiche: Fiche) => void;
}

export interface EntreesEspace {
  module: DefinitionModule;
  /** Identifiant du compte connecté : auteur des écritures. */
  utilisateur: string;
  droits: DroitsEspace;
  devise: string;
  nomOrganisme: string;
  modeFormation: boolean;
  estTelephone: boolean;
  /** Appareil secondaire : tables reçues de l'appareil maître, sinon null. */
  tablesPrincipal: TablesRecues | null;
  /** Appareil secondaire : envoi des changements, sinon null. */
  envoyerMutation: EnvoyeurMutation | null;
  donneesModifiees: () => void;
  definirNonEnregistre: (actif: boolean) => void;
  signalerVue: (vue: string, titre?: string) => void;
  /** Proposé hors formation : ouvre ce module en mode formation. */
  demarrerFormation?: () => void;
  documents?: ActionsDocuments;
}
