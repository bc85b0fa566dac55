// Conflits du Wi-Fi levés sur l'appareil maître, gardés dans `meta` jusqu'à leur règlement :
// la version du téléphone survit à un rechargement et revient dans la liste au démarrage.
import type { Fiche } from '../../modules/types';
import type { ConflitRecu } from '../../conflits/conflits';
import { base } from '../../stockage/base';

export const CLE_CONFLITS_WIFI = 'wifi_conflits';

/** Un conflit du maître : le changement tiré qui l'a levé l'identifie. */
export interface ConflitPrincipal extends ConflitRecu {
  op_uuid: string;
}

const ficheOuNull = (v: unknown): v is Fiche | null =>
  v === null || (typeof v === 'object' && typeof (v as Fiche).id === 'string');

export function listeConflits(valeur: unknown): ConflitPrincipal[] {
  if (!Array.isArray(valeur)) return [];
  return valeur.filter(
    (c): c is ConflitPrincipal =>
      typeof c === 'object' &&
      c !== null &&
      typeof c.op_uuid === 'string' &&
      typeof c.table === 'string' &&
      typeof c.id === 'string' &&
      ficheOuNull(c.local) &&
      ficheOuNull(c.distant),
  );
}

/** Identifiant du conflit tel qu'il circule dans la liste commune (copie avec la source). */
export function opDuConflit(c: object): string | undefined {
  const op = (c as { op_uuid?: unknown }).op_uuid;
  return typeof op === 'string' && op !== '' ? op : undefined;
}

export async function lireConflitsPersistes(): Promise<ConflitPrincipal[]> {
  return listeConflits((await base.meta.get(CLE_CONFLITS_WIFI))?.valeur);
}

/**
 * Remplace le conflit de cette op (ou l'ajoute en fin), ou le retire quand `conflit` est null.
 * Dans la transaction qui range le changement ou règle le conflit.
 */
export async function ecrireConflitPersiste(op: string, conflit: ConflitPrincipal | null): Promise<void> {
  const liste = await lireConflitsPersistes();
  const i = liste.findIndex((c) => c.op_uuid === op);
  if (conflit && i >= 0) liste[i] = conflit;
  else if (conflit) liste.push(conflit);
  else if (i >= 0) liste.splice(i, 1);
  else return;
  if (liste.length === 0) await base.meta.delete(CLE_CONFLITS_WIFI);
  else await base.meta.put({ cle: CLE_CONFLITS_WIFI, valeur: liste });
}
