// Fiches d'exemple des cinq modules : génération et effacement.
import { calculerChamps } from '../modules/evaluation';
import { MODULES } from '../modules/registre';
import type { Fiche } from '../modules/types';
import { base } from './base';
import { maintenantIso } from './horloge';
import { journaliser } from './journal';

/** Id stable d'un exemple : "ex-{module}-{n}", n à partir de 1. */
export const idExemple = (moduleId: string, n: number) => `ex-${moduleId}-${n}`;

/**
 * Écrit un à un les exemples absents (un exemple déjà présent est laissé tel quel) et
 * journalise le nombre créé, même nul. Les marques de suppression ne sont pas touchées.
 */
export async function genererExemples(utilisateur: string): Promise<number> {
  const maintenant = maintenantIso();
  let crees = 0;
  for (const module of MODULES) {
    const table = base.tableFiches(module.table);
    for (const [i, exemple] of module.exemples.entries()) {
      const id = idExemple(module.id, i + 1);
      const fiche: Fiche = {
        ...calculerChamps(module, { ...exemple }),
        id,
        op_uuid: `op-${id}`,
        version_enregistrement: 1,
        cree_le: maintenant,
        modifie_le: maintenant,
        est_exemple: true,
        est_formation: false,
      };
      const cree = await base.transaction('rw', table, async () => {
        if ((await table.get(id)) !== undefined) return false;
        await table.put(fiche);
        return true;
      });
      if (cree) crees++;
    }
  }
  await journaliser(utilisateur, 'GENERATION_EXEMPLES', 'tous_modules', `nb=${crees}`);
  return crees;
}

/** Supprime les fiches dont `est_exemple` vaut exactement vrai ; aucune marque de suppression. */
export async function effacerExemples(utilisateur: string): Promise<number> {
  let effacees = 0;
  for (const module of MODULES) {
    const table = base.tableFiches(module.table);
    effacees += await base.transaction('rw', table, async () => {
      const ids = (await table.toArray()).filter((f) => f.est_exemple === true).map((f) => f.id);
      await table.bulkDelete(ids);
      return ids.length;
    });
  }
  await journaliser(utilisateur, 'EFFACEMENT_EXEMPLES', 'tous_modules', `nb=${effacees}`);
  return effacees;
}
