// Conflits rencontrés par un appareil secondaire : version plus récente sur l'appareil maître, ou
// fiche supprimée là-bas pendant la modification.
import type { MarqueSuppression } from './sort-envoi';

export interface ConflitWifi {
  id: string;
  table: string;
  local: Record<string, unknown> | null;
  distant: Record<string, unknown> | null;
  source: 'wifi';
  auteurLocal?: string;
  auteurDistant?: string;
  suppression?: { cote: 'local' | 'distant'; par: string; le: string };
  /** Changement qui l'a levé : le conflit est gardé sous cet identifiant jusqu'à son règlement. */
  op_uuid?: string;
}

interface Envoye {
  op_uuid: string;
  table: string;
  record?: Record<string, unknown>;
}

/** Conflit de version (409 avec la fiche courante) ; null pour un changement sans fiche. */
export function conflitDeVersion(m: Envoye, courant: Record<string, unknown>, auteur: string): ConflitWifi | null {
  if (!m.record || typeof m.record.id !== 'string') return null;
  return {
    id: m.record.id,
    table: m.table,
    local: m.record,
    distant: courant,
    source: 'wifi',
    ...(auteur ? { auteurLocal: auteur } : {}),
    op_uuid: m.op_uuid,
  };
}

/** Fiche supprimée sur l'appareil maître pendant la modification faite ici. */
export function conflitDeSuppression(m: Envoye, marque: MarqueSuppression, auteur: string): ConflitWifi | null {
  if (!m.record || typeof m.record.id !== 'string') return null;
  return {
    id: m.record.id,
    table: m.table,
    local: m.record,
    distant: null,
    source: 'wifi',
    ...(auteur ? { auteurLocal: auteur } : {}),
    ...(marque.deleted_by ? { auteurDistant: marque.deleted_by } : {}),
    suppression: { cote: 'distant', par: marque.deleted_by, le: marque.deleted_at },
    op_uuid: m.op_uuid,
  };
}
