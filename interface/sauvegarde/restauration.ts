// Restauration : tables de fiches et identité remplacées en une seule transaction.
import { MODULES } from '../modules/registre';
import { base } from '../stockage/base';
import { journaliser } from '../stockage/journal';
import { CLE_STRUCTURE } from '../identite/structure';
import { tablesControlees } from './controle-contenu';
import { estObjet } from './fiches-valides';
import { identiteRestauree } from './identite-restauree';
import { MESSAGE_IDENTITE_REMPLACEE } from './messages';

export interface ResultatRestauration {
  tablesRestaurees: number;
  lignesRestaurees: number;
  /** Identité restaurée, ou null quand le contenu n'en porte pas. */
  structure: Record<string, unknown> | null;
  /** Ce qui a été gardé ou remplacé dans l'identité, à dire à l'utilisateur. */
  avis: string[];
}

/**
 * Toutes les fiches sont contrôlées avant la moindre écriture ; puis tables vidées et
 * remplies, identité et entrée du journal dans une transaction : un échec n'importe où
 * laisse la base telle qu'elle était.
 */
export async function restaurerDonnees(contenu: unknown, utilisateur: string): Promise<ResultatRestauration> {
  const aRemplacer = tablesControlees(contenu).map((t) => ({ table: base.tableFiches(t.module.table), fiches: t.fiches }));
  const identite = estObjet(contenu) && estObjet(contenu.structure) ? identiteRestauree(contenu.structure) : null;
  const structure = identite?.structure ?? null;
  const lignes = aRemplacer.reduce((n, t) => n + t.fiches.length, 0);

  const tables = MODULES.map((m) => base.tableFiches(m.table));
  await base.transaction('rw', [...tables, base.parametres, base.journal], async () => {
    for (const { table, fiches } of aRemplacer) {
      await table.clear();
      await table.bulkPut(fiches);
    }
    if (structure) await base.parametres.put({ cle: CLE_STRUCTURE, valeur: structure });
    await journaliser(utilisateur, 'RESTAURATION_SAUVEGARDE', 'base_locale', `tables=${aRemplacer.length};lignes=${lignes}`);
  });
  const avis = identite ? [MESSAGE_IDENTITE_REMPLACEE, ...identite.avis] : [];
  return { tablesRestaurees: aRemplacer.length, lignesRestaurees: lignes, structure, avis };
}
