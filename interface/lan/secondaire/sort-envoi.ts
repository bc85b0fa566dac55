// Sort d'un changement envoyé à « /api/wifi/mutate », d'après le statut et le corps de la réponse.
// Seuls un accord, un refus nommé (400, 403), un conflit (409) ou un envoi trop gros (413) font
// quitter la file ; toute autre réponse garde le changement pour un nouvel essai. Un contenu
// refusé (400) ou trop gros (413) n'est jamais perdu : il va aux changements non envoyés.

export interface MarqueSuppression {
  table: string;
  id: string;
  deleted_at: string;
  deleted_by: string;
  version?: number;
}

export type SortEnvoi =
  | { genre: 'accepte'; record?: Record<string, unknown> }
  | { genre: 'revoque'; erreur: string; motif?: string }
  | { genre: 'refuse'; erreur: string }
  | { genre: 'invalide'; erreur: string }
  | { genre: 'conflit'; courant: Record<string, unknown>; erreur: string }
  | { genre: 'supprimee'; marque: MarqueSuppression; erreur: string }
  | { genre: 'trop_volumineux'; erreur: string }
  | { genre: 'reessayer'; cause: 'reseau' | 'serveur'; erreur: string };

type Corps = Record<string, unknown> | null;

const estObjet = (v: unknown): v is Record<string, unknown> => typeof v === 'object' && v !== null && !Array.isArray(v);
const texte = (v: unknown) => (typeof v === 'string' ? v : '');
const erreurDe = (corps: Corps, defaut: string) => (corps && typeof corps.erreur === 'string' && corps.erreur !== '' ? corps.erreur : defaut);

export const ERREUR_RESEAU = 'Hors ligne : opération mise en attente de synchronisation.';

function marque(corps: Record<string, unknown>): MarqueSuppression {
  const t = estObjet(corps.tombstone) ? corps.tombstone : {};
  const v = t.version;
  return {
    table: texte(t.table),
    id: texte(t.id),
    deleted_at: texte(t.deleted_at),
    deleted_by: texte(t.deleted_by),
    ...(typeof v === 'number' && Number.isSafeInteger(v) ? { version: v } : {}),
  };
}

/**
 * `statut` null : la requête n'a pas abouti (réseau). `corps` null : réponse illisible (pas du
 * JSON, ou pas un objet).
 */
export function classerReponse(statut: number | null, corps: Corps): SortEnvoi {
  if (statut === null) return { genre: 'reessayer', cause: 'reseau', erreur: ERREUR_RESEAU };
  if (statut === 401) {
    const motif = corps && typeof corps.motif === 'string' ? { motif: corps.motif } : {};
    return { genre: 'revoque', erreur: erreurDe(corps, 'Session révoquée ou expirée.'), ...motif };
  }
  if (statut === 403) return { genre: 'refuse', erreur: erreurDe(corps, 'Action refusée pour votre rôle.') };
  if (statut === 400) return { genre: 'invalide', erreur: erreurDe(corps, "Changement refusé par l'appareil maître.") };
  if (statut === 413) {
    return { genre: 'trop_volumineux', erreur: erreurDe(corps, "Changement trop volumineux pour l'appareil maître.") };
  }
  if (statut === 409 && corps) {
    if (corps.supprimee === true) return { genre: 'supprimee', marque: marque(corps), erreur: erreurDe(corps, 'Cette fiche a été supprimée pendant votre modification.') };
    if (estObjet(corps.current)) return { genre: 'conflit', courant: corps.current, erreur: erreurDe(corps, 'Conflit de version.') };
  }
  if (statut >= 200 && statut <= 299 && corps?.ok === true) {
    return { genre: 'accepte', ...(estObjet(corps.record) ? { record: corps.record } : {}) };
  }
  const detail = corps ? erreurDe(corps, 'réponse inattendue') : 'réponse illisible';
  return { genre: 'reessayer', cause: 'serveur', erreur: `HTTP ${statut} : ${detail}` };
}
