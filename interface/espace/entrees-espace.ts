// Entrées de l'espace de travail, renouvelées par la racine à chaque changement.

import type { StructureDocument } from '../documents';
import type { DefinitionModule } from '../modules/types';
import type { DroitsEspace } from './droits-espace';
import type { TablesRecues } from './chargement';
import type { EnvoyeurMutation } from './ecriture-fiche';

export interface EntreesEspace {
  module: DefinitionModule;
  /** Identifiant du compte connecté : auteur des écritures. */
  utilisateur: string;
  /** Id du compte connecté : une modification non enregistrée au verrouillage lui est gardée. */
  compteId?: string;
  droits: DroitsEspace;
  devise: string;
  nomOrganisme: string;
  /** Identité de l'organisation, reprise dans les documents A4. */
  structure: StructureDocument;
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
}
