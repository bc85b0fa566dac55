// Données échangées avec le serveur Wi-Fi local de l'hôte.

export type RoleWifi = 'proprietaire' | 'gestionnaire' | 'operateur' | 'lecteur';

export interface SessionWifi {
  token: string;
  compte_id: string;
  identifiant: string;
  nom_complet: string;
  role: RoleWifi | string;
  device_label: string;
  cree_le_ms: number;
  derniere_activite_ms: number;
  expire_le_ms: number;
  revoquee: boolean;
}

export interface StatutServeurWifi {
  actif: boolean;
  ip: string;
  port: number;
  url_base: string;
  sessions: SessionWifi[];
  revision: number;
  /** Codes d'invitation inconnus essayés dans la dernière minute (absent avec un hôte plus ancien). */
  codes_refuses_minute?: number;
}

export interface MutationEnAttente {
  op_uuid: string;
  type: 'upsert' | 'delete';
  table: string;
  record?: Record<string, unknown>;
  id?: string;
  utilisateur: string;
  /**
   * Version de la copie du serveur avant ce changement (0 pour une fiche nouvelle ; pour une
   * suppression, celle de la fiche supprimée). Absente avec un hôte plus ancien.
   */
  base_version?: number;
  /** op_uuid de la copie du serveur avant ce changement (null quand elle n'existait pas). */
  base_op_uuid?: string | null;
}

export interface LotMutations {
  mutations: MutationEnAttente[];
  comptes_maj: unknown[] | null;
  invitations_maj: unknown[] | null;
  sessions: SessionWifi[];
  revision: number;
  codes_refuses_minute?: number;
}

export interface ReponsePublication {
  ok: boolean;
  revision: number;
}

/** Réponse de l'acquittement des changements rangés par l'appareil maître. */
export interface ReponseAcquittement {
  ok: boolean;
  /** Changements encore en attente au serveur. */
  restants: number;
}

export const PORT_WIFI_DEFAUT = 47820;

export const STATUT_WIFI_DEFAUT: Readonly<StatutServeurWifi> = Object.freeze({
  actif: false,
  ip: '127.0.0.1',
  port: PORT_WIFI_DEFAUT,
  url_base: '',
  sessions: [],
  revision: 0,
});

export function copieStatutDefaut(): StatutServeurWifi {
  return { ...STATUT_WIFI_DEFAUT, sessions: [] };
}
