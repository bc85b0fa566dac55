// Changement envoyé par l'espace de travail d'un appareil secondaire vers l'appareil maître.
import type { Fiche } from '../modules/types';

export interface OperationMutation {
  type: 'upsert' | 'delete';
  table: string;
  record?: Fiche;
  base_version?: number;
  id?: string;
}

export interface ReponseMutation {
  ok: boolean;
  horsLigne?: boolean;
  conflit?: boolean;
  record?: Fiche;
  message?: string;
}

/** Expéditeur de mutations fourni par le client Wi-Fi d'un appareil secondaire. */
export type EnvoyeurMutation = (operation: OperationMutation) => Promise<ReponseMutation>;
