// Point d'accroche de l'appareil secondaire : la détection et l'écran « Rejoindre » viennent
// avec le client Wi-Fi ; sans lui, l'interface tourne toujours en appareil maître.
import type { ComponentType } from 'preact';
import type { Compte } from '../securite/compte';
import type { Fiche } from '../modules/types';
import type { Structure } from './structure';

export interface SessionSecondaire {
  compte: Compte;
  structure: Structure;
  tables: Record<string, Fiche[]>;
}

export interface BrancheSecondaire {
  /** Détecte le mode secondaire et, s'il y en a une, rétablit la session Wi-Fi mémorisée. */
  demarrer: () => Promise<{ estSecondaire: boolean; session: SessionSecondaire | null; message?: string }>;
  /** Ferme la session Wi-Fi (jeton oublié, déconnexion auprès de l'appareil maître). */
  deconnecter: () => Promise<void>;
  /** Écran « Rejoindre l'équipe » ; appelle `surConnexion` une fois le collaborateur connecté. */
  EcranRejoindre: ComponentType<{ message: string; surConnexion: (s: SessionSecondaire) => void }> | null;
}

export const MESSAGE_DECONNEXION = "Vous avez été déconnecté de l'équipe.";

export const SANS_SECONDAIRE: BrancheSecondaire = {
  demarrer: async () => ({ estSecondaire: false, session: null }),
  deconnecter: async () => undefined,
  EcranRejoindre: null,
};
