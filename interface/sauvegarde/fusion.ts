// Fusion d'une table reçue avec les fiches locales : ajouts, remplacements, conflits.
import type { Fiche } from '../modules/types';
import type { ConflitRecu } from './conflits';

export interface ResultatFusion {
  ajoutes: Fiche[];
  remplaces: Fiche[];
  conflits: (ConflitRecu & { table: string })[];
}

/** Version lue comme nombre ; `null` quand elle manque ou n'est pas un nombre fini. */
function version(f: Fiche): number | null {
  const v: unknown = f.version_enregistrement;
  if (v === undefined || v === null || v === '') return null;
  const n = Number(v);
  return Number.isFinite(n) ? n : null;
}

/** Texte de comparaison : `modifie_le` et `op_uuid` vidés, clés dans leur ordre stocké. */
const texteCompare = (f: Fiche) => JSON.stringify({ ...f, modifie_le: '', op_uuid: '' });

export function fusionnerTable(locales: readonly Fiche[], entrantes: readonly Fiche[], table: string): ResultatFusion {
  const parId = new Map<string, Fiche>();
  for (const f of locales) parId.set(String(f.id), f);
  const r: ResultatFusion = { ajoutes: [], remplaces: [], conflits: [] };
  for (const entrante of entrantes) {
    const locale = parId.get(String(entrante.id));
    if (!locale) {
      r.ajoutes.push(entrante);
      continue;
    }
    const ve = version(entrante);
    // une fiche reçue sans version n'est jamais plus récente qu'une fiche locale
    if (ve === null) continue;
    const vl = version(locale) ?? 0;
    if (ve > vl) r.remplaces.push(entrante);
    else if (ve === vl && texteCompare(locale) !== texteCompare(entrante)) {
      r.conflits.push({ table, id: String(entrante.id), local: locale, distant: entrante });
    }
  }
  return r;
}
