// Point d'accroche de l'appareil secondaire : la détection et l'écran « Rejoindre » viennent
// avec le client Wi-Fi ; sans lui, l'interface tourne toujours en appareil maître.
import type { ComponentType } from 'preact';
import type { EnvoyeurMutation } from '../../lan/envoi-mutation';
import type { Compte } from '../../securite/compte';
import type { Fiche } from '../../modules/types';
import type { Structure } from '../../identite/structure';

export interface SessionSecondaire {
  compte: Compte;
  structure: Structure;
  tables: Record<string, Fiche[]>;
}

export interface BrancheSecondaire {
  /** Détecte le mode secondaire et, s'il y en a une, rétablit la session Wi-Fi mémorisée. */
  demarrer: () => Promise<{ estSecondaire: boolean; session: SessionSecondaire | null; message?: string }>;
  /** Ferme la session Wi-Fi (jeton oublié, déconnexion auprès de l'appareil maître). */
  deconnecter: (message?: string) => Promise<void>;
  /**
   * Déconnexion voulue, confirmée d'abord quand des changements resteraient sur l'appareil ; la
   * fin de session arrive ensuite par `abonner`.
   */
  demanderDeconnexion?: () => void;
  /** Écran « Rejoindre l'équipe » ; appelle `surConnexion` une fois le collaborateur connecté. */
  EcranRejoindre: ComponentType<{ message: string; surConnexion: (s: SessionSecondaire) => void }> | null;
  /** Changements de la session (tables relues, hors ligne, fin de session avec son message). */
  abonner?: (f: (s: SessionSecondaire | null, e: { enLigne: boolean; message: string }) => void) => () => void;
  /** Expéditeur des changements vers l'appareil maître. */
  envoyerMutation?: EnvoyeurMutation;
  /** Bandeau d'état affiché en haut de chaque écran. */
  Bandeau?: ComponentType<{ surDeconnexion: () => void }>;
}

export const MESSAGE_INACTIVITE_SECONDAIRE = "Session Wi-Fi expirée après 5 minutes d'inactivité.";
export const MESSAGE_ARRIERE_PLAN_SECONDAIRE = "Session Wi-Fi fermée après 5 minutes d'inactivité.";

export const MESSAGE_DECONNEXION = "Vous avez été déconnecté de l'équipe.";

export const SANS_SECONDAIRE: BrancheSecondaire = {
  demarrer: async () => ({ estSecondaire: false, session: null }),
  deconnecter: async () => undefined,
  EcranRejoindre: null,
};
