// Nombre de fiches de chaque module dans la base locale, fiches de formation exclues.
import { MODULES } from '../../modules/registre';
import { base } from '../../stockage/base';
import { PREFIXE_FORMATION } from '../../stockage/fiches';
import type { NombresFiches } from './compter-fiches';

/**
 * Sans lire une seule fiche : le nombre de clés de la table moins celui de la plage des ids de
 * formation (temps indépendant du nombre de fiches).
 */
export async function compterFiches(): Promise<NombresFiches> {
  const nombres: NombresFiches = {};
  for (const m of MODULES) {
    const table = base.tableFiches(m.table);
    const [tout, formation] = await Promise.all([table.count(), table.where(':id').startsWith(PREFIXE_FORMATION).count()]);
    nombres[m.id] = tout - formation;
  }
  return nombres;
}
