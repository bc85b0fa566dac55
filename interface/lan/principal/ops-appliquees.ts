// Changements du serveur local déjà rangés par l'appareil maître (op_uuid et moment) : un
// changement livré de nouveau (acquittement perdu, page rechargée) est reconnu et écarté,
// même si la fiche a été modifiée depuis. Liste bornée dans le temps et en taille.
import { base } from '../../stockage/base';

export const CLE_OPS_APPLIQUEES = 'wifi_ops_appliquees';
/** Un changement non acquitté revient au tirage suivant : sept jours couvrent large. */
export const DUREE_OPS_MS = 7 * 24 * 60 * 60 * 1000;
export const MAX_OPS = 5000;

export interface OpAppliquee {
  op: string;
  /** Moment du rangement, en ms depuis 1970. */
  le: number;
}

/** Valeur stockée lue comme liste ; toute entrée illisible est ignorée. */
export function listeOps(valeur: unknown): OpAppliquee[] {
  if (!Array.isArray(valeur)) return [];
  return valeur.filter(
    (e): e is OpAppliquee =>
      typeof e === 'object' && e !== null && typeof e.op === 'string' && e.op !== '' && Number.isFinite(e.le),
  );
}

/** Ajoute une op (une seule fois), retire celles de plus de sept jours, garde les plus récentes. */
export function ajouterOp(liste: readonly OpAppliquee[], op: string, maintenantMs: number): OpAppliquee[] {
  const limite = maintenantMs - DUREE_OPS_MS;
  const gardees = liste.filter((e) => e.le >= limite && e.op !== op);
  gardees.push({ op, le: maintenantMs });
  return gardees.length > MAX_OPS ? gardees.slice(-MAX_OPS) : gardees;
}

/** Dans une transaction qui couvre `meta`. */
export async function lireOpsAppliquees(): Promise<OpAppliquee[]> {
  return listeOps((await base.meta.get(CLE_OPS_APPLIQUEES))?.valeur);
}

/** Dans la transaction qui range le changement. */
export async function marquerOpAppliquee(liste: readonly OpAppliquee[], op: string, maintenantMs: number): Promise<void> {
  await base.meta.put({ cle: CLE_OPS_APPLIQUEES, valeur: ajouterOp(liste, op, maintenantMs) });
}
