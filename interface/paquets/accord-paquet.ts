// Fiches et marques d'un paquet accordées : jamais une fiche et la marque qui la supprime ensemble.
import type { Fiche } from '../modules/types';
import { cleTombstone } from '../stockage/liste-tombstones';
import { ficheApresMarque } from '../stockage/ordre-marques';
import type { Tombstone } from '../stockage/types';

type Tables = ReadonlyMap<string, readonly Fiche[]>;

const clesFiches = (tables: Tables) => {
  const cles = new Map<string, Fiche>();
  for (const [table, fiches] of tables) for (const f of fiches) cles.set(cleTombstone({ table, id: String(f.id) }), f);
  return cles;
};

/** Export : une fiche présente sur l'appareil est vivante, sa marque reste hors du paquet. */
export function marquesSansFiche(tables: Tables, marques: readonly Tombstone[]): Tombstone[] {
  const presentes = clesFiches(tables);
  return marques.filter((t) => !presentes.has(cleTombstone(t)));
}

/**
 * Import d'un paquet qui tient une fiche et sa marque (paquets d'avant les versions de marque) :
 * la plus récente des deux reste, l'autre est écartée.
 */
export function accorderPaquetRecu(tables: Tables, marques: readonly Tombstone[]): { tables: Map<string, Fiche[]>; marques: Tombstone[] } {
  const fiches = clesFiches(tables);
  const ecartees = new Set<string>();
  const gardees: Tombstone[] = [];
  for (const t of marques) {
    const cle = cleTombstone(t);
    const f = fiches.get(cle);
    if (!f || !ficheApresMarque(f, t)) gardees.push(t);
    if (f && !ficheApresMarque(f, t)) ecartees.add(cle);
  }
  const restantes = new Map<string, Fiche[]>();
  for (const [table, liste] of tables) restantes.set(table, liste.filter((f) => !ecartees.has(cleTombstone({ table, id: String(f.id) }))));
  return { tables: restantes, marques: gardees };
}
