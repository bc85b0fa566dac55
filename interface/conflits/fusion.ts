// Fusion d'une table reçue avec les fiches locales : ajouts, remplacements, conflits.
import type { Fiche } from '../modules/types';
import { ficheApresMarque, versionFiche } from '../stockage/ordre-marques';
import type { Tombstone } from '../stockage/types';
import type { ConflitRecu } from './conflits';

export interface ResultatFusion {
  ajoutes: Fiche[];
  remplaces: Fiche[];
  conflits: (ConflitRecu & { table: string })[];
}

/** Champs système jamais comparés. */
export const CHAMPS_SYSTEME: ReadonlySet<string> = new Set([
  'id',
  'op_uuid',
  'cree_le',
  'modifie_le',
  'version_enregistrement',
  'est_exemple',
  'est_formation',
]);

/** Texte de comparaison : `modifie_le` et `op_uuid` vidés, clés dans leur ordre stocké. */
const texteCompare = (f: Fiche) => JSON.stringify({ ...f, modifie_le: '', op_uuid: '' });

/** Mêmes valeurs hors champs système, quel que soit l'ordre des clés (absent et null se valent). */
export function memesValeurs(a: Fiche, b: Fiche): boolean {
  const cles = new Set([...Object.keys(a), ...Object.keys(b)].filter((k) => !CHAMPS_SYSTEME.has(k)));
  const texte = (v: unknown) => JSON.stringify(v ?? null);
  for (const k of cles) if (texte(a[k]) !== texte(b[k])) return false;
  return true;
}

/**
 * `marques` : marques de cet appareil pour cette table, par id. Une fiche reçue supprimée ici
 * n'est pas rajoutée ; seule une modification faite après la version supprimée revient, et
 * alors comme conflit à arbitrer.
 */
export function fusionnerTable(
  locales: readonly Fiche[],
  entrantes: readonly Fiche[],
  table: string,
  marques: ReadonlyMap<string, Tombstone> = new Map(),
): ResultatFusion {
  const parId = new Map<string, Fiche>();
  for (const f of locales) parId.set(String(f.id), f);
  const r: ResultatFusion = { ajoutes: [], remplaces: [], conflits: [] };
  for (const entrante of entrantes) {
    const id = String(entrante.id);
    const locale = parId.get(id);
    if (!locale) {
      const marque = marques.get(id);
      if (!marque) r.ajoutes.push(entrante);
      else if (ficheApresMarque(entrante, marque)) {
        r.conflits.push({
          table,
          id,
          local: null,
          distant: entrante,
          auteurLocal: marque.deleted_by,
          suppression: { cote: 'local', par: marque.deleted_by, le: marque.deleted_at },
        });
      }
      continue;
    }
    const ve = versionFiche(entrante);
    // une fiche reçue sans version n'est jamais plus récente qu'une fiche locale
    if (ve === null) continue;
    const vl = versionFiche(locale) ?? 0;
    if (ve > vl) r.remplaces.push(entrante);
    else if (ve === vl && texteCompare(locale) !== texteCompare(entrante)) {
      r.conflits.push({ table, id, local: locale, distant: entrante });
    }
  }
  return r;
}

/** Changements non envoyés d'un téléphone : qui les a faits, et la version vue avant chacun (par id). */
export interface OrigineChangements {
  auteur: string;
  bases: ReadonlyMap<string, number>;
}

/**
 * Fusion des fiches d'un paquet de changements non envoyés : chaque fiche est un changement fait
 * sur une version connue. Identique à la fiche d'ici : ignorée. Fait sur la version d'ici :
 * écrite au-dessus. Fait sur une version plus ancienne (la fiche a changé ici depuis), ou sur une
 * fiche supprimée ici : conflit à arbitrer, jamais écarté en silence.
 */
export function fusionnerChangements(
  locales: readonly Fiche[],
  entrantes: readonly Fiche[],
  table: string,
  origine: OrigineChangements,
  marques: ReadonlyMap<string, Tombstone> = new Map(),
): ResultatFusion {
  const parId = new Map<string, Fiche>();
  for (const f of locales) parId.set(String(f.id), f);
  const r: ResultatFusion = { ajoutes: [], remplaces: [], conflits: [] };
  const auteur = origine.auteur ? { auteurDistant: origine.auteur } : {};
  for (const entrante of entrantes) {
    const id = String(entrante.id);
    const locale = parId.get(id);
    if (!locale) {
      const marque = marques.get(id);
      if (!marque) r.ajoutes.push(entrante);
      else
        r.conflits.push({
          table,
          id,
          local: null,
          distant: entrante,
          auteurLocal: marque.deleted_by,
          ...auteur,
          suppression: { cote: 'local', par: marque.deleted_by, le: marque.deleted_at },
        });
      continue;
    }
    if (memesValeurs(locale, entrante)) continue;
    const vl = versionFiche(locale) ?? 0;
    const base = origine.bases.get(id);
    if (base !== undefined && base >= vl) {
      r.remplaces.push({ ...entrante, version_enregistrement: Math.max(vl + 1, versionFiche(entrante) ?? 0) });
    } else r.conflits.push({ table, id, local: locale, distant: entrante, ...auteur });
  }
  return r;
}
