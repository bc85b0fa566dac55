// Sort d'un changement tiré, d'après la version que le téléphone a vue (`base_version`) et ce
// que la base de l'appareil maître contient : appliqué, déjà appliqué ou conflit. Sans base.

import type { Fiche } from '../../modules/types';

export type Decision =
  | 'appliquer'
  /** La fiche stockée est déjà ce changement (même op_uuid). */
  | 'deja'
  /** Le propriétaire a modifié la fiche après la version vue par le téléphone. */
  | 'modifiee'
  /** Le propriétaire a supprimé la fiche que le téléphone modifiait. */
  | 'supprimee';

/** Version lue comme un entier ≥ 0, sinon `undefined` (hôte plus ancien, valeur illisible). */
export function versionDeBase(v: unknown): number | undefined {
  return typeof v === 'number' && Number.isInteger(v) && v >= 0 ? v : undefined;
}

/** Version d'une fiche stockée, 0 quand elle manque (règle de l'enregistrement des fiches). */
export function versionFiche(f: { version_enregistrement?: unknown } | null | undefined): number {
  const v = Number(f?.version_enregistrement);
  return Number.isFinite(v) ? v : 0;
}

/** Marque de suppression stockée réduite à ce que la décision lit. */
export interface MarqueLue {
  deleted_by: string;
  deleted_at: string;
  /** Version de la fiche supprimée ; absente dans les marques anciennes. */
  version?: number;
}

/**
 * La fiche stockée a-t-elle bougé depuis la copie que le téléphone a vue ? Par son numéro, et à
 * numéro égal par son op_uuid (`baseOp`, hôte récent) : deux écritures concurrentes peuvent porter
 * le même numéro ici et sur le serveur.
 */
function aBouge(stockee: Fiche, baseVersion: number, baseOp: string | undefined): boolean {
  const v = versionFiche(stockee);
  return v > baseVersion || (v === baseVersion && baseOp !== undefined && stockee.op_uuid !== baseOp);
}

export function deciderUpsert(
  op: string,
  baseVersion: number | undefined,
  stockee: Fiche | undefined,
  marque: MarqueLue | undefined,
  baseOp?: string,
): Decision {
  if (stockee && stockee.op_uuid === op) return 'deja';
  if (baseVersion === undefined) return 'appliquer';
  if (stockee) return aBouge(stockee, baseVersion, baseOp) ? 'modifiee' : 'appliquer';
  if (marque && (marque.version === undefined || marque.version >= baseVersion)) return 'supprimee';
  return 'appliquer';
}

/** Une suppression ne retire jamais une modification du propriétaire que le téléphone n'a pas vue. */
export function deciderSuppression(baseVersion: number | undefined, stockee: Fiche | undefined, baseOp?: string): Decision {
  if (baseVersion !== undefined && stockee && aBouge(stockee, baseVersion, baseOp)) return 'modifiee';
  return 'appliquer';
}
