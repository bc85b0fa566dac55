// Ce que le dialogue de conflit montre : en-tête, colonnes, une ligne par champ comparé.
import { moduleParTable } from '../modules/registre';
import type { Fiche } from '../modules/types';
import type { Conflit } from './conflits';

/** Champs système jamais comparés. */
export const CHAMPS_SYSTEME = new Set(['id', 'op_uuid', 'cree_le', 'modifie_le', 'version_enregistrement', 'est_exemple', 'est_formation']);

export interface LigneComparaison {
  cle: string;
  libelle: string;
  local: string;
  distant: string;
  differe: boolean;
}

export const titreConflits = (n: number) => `Conflit de synchronisation (${n} restant${n > 1 ? 's' : ''})`;

export const badgeSource = (c: Conflit) => (c.source === 'wifi' ? 'Conflit Wi-Fi (HTTP 409)' : 'Conflit paquet local (.json)');

export const nomModuleConflit = (c: Conflit) => moduleParTable(c.table)?.nom ?? c.table;

export const versionAffichee = (f: Fiche | null) => {
  const v: unknown = f?.version_enregistrement;
  return v === undefined || v === null || v === '' ? 1 : String(v);
};

/** Valeur en texte ; « — » quand elle manque ou vaut null. */
export function texteValeur(v: unknown): string {
  if (v === undefined || v === null) return '—';
  if (typeof v === 'object') return JSON.stringify(v);
  return String(v);
}

/** Clés de la version locale dans leur ordre, puis celles que seule l'autre version porte. */
export function lignesComparaison(c: Conflit): LigneComparaison[] {
  const champs = moduleParTable(c.table)?.champs ?? [];
  const local: Record<string, unknown> = c.local ?? {};
  const distant: Record<string, unknown> = c.distant ?? {};
  const cles = [...Object.keys(local), ...Object.keys(distant).filter((k) => !Object.hasOwn(local, k))];
  return cles
    .filter((k) => !CHAMPS_SYSTEME.has(k))
    .map((cle) => {
      const l = texteValeur(local[cle]);
      const d = texteValeur(distant[cle]);
      return { cle, libelle: champs.find((ch) => ch.cle === cle)?.libelle ?? cle, local: l, distant: d, differe: l !== d };
    });
}
