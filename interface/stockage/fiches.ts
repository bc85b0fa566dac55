// Cycle de vie des fiches : enregistrement et suppression groupée.
import type { Fiche, ValeursFiche } from '../modules/types';
import { uuidV4 } from '../securite/aleatoire';
import { base } from './base';
import { maintenantIso } from './horloge';
import { journaliser } from './journal';
import { CLE_TOMBSTONES, cleTombstone, listeDepuisValeur, placerTombstones } from './liste-tombstones';
import { versionFiche } from './ordre-marques';
import type { Tombstone } from './types';

/**
 * Préfixe des ids des fiches créées en mode formation : elles se comptent par une plage de clés,
 * sans lire les fiches (un booléen ne peut pas servir d'index).
 */
export const PREFIXE_FORMATION = 'formation-';

/** Texte donné, ou `undefined` quand la valeur est absente ou vide. */
function texteOuRien(valeur: unknown): string | undefined {
  if (valeur === undefined || valeur === null) return undefined;
  const texte = String(valeur);
  return texte === '' ? undefined : texte;
}


/**
 * Enregistre une fiche : fiche, marques de suppression et entrée du journal changent dans
 * une seule transaction. Une écriture rejouée (même op_uuid que la fiche stockée) ne fait rien.
 */
export async function enregistrerFiche(
  table: string,
  valeurs: ValeursFiche,
  utilisateur: string,
  modeFormation = false,
): Promise<Fiche> {
  const maintenant = maintenantIso();
  const id = texteOuRien(valeurs.id) ?? (modeFormation ? PREFIXE_FORMATION : '') + uuidV4();
  const opUuid = texteOuRien(valeurs.op_uuid) ?? uuidV4();
  const fiches = base.tableFiches(table);

  return base.transaction('rw', [fiches, base.journal, base.meta], async () => {
    const stockee = await fiches.get(id);
    if (stockee && stockee.op_uuid === opUuid) return stockee;
    const ligne = await base.meta.get(CLE_TOMBSTONES);
    const liste = listeDepuisValeur(ligne?.valeur);
    const cle = cleTombstone({ table, id });
    // une fiche recréée continue au-dessus de la version supprimée, jamais en repartant de 1
    const marque = liste.find((t) => cleTombstone(t) === cle);

    const fiche: Fiche = {
      ...stockee,
      ...valeurs,
      id,
      op_uuid: opUuid,
      version_enregistrement: Math.max(versionFiche(stockee) ?? 0, marque?.version ?? 0) + 1,
      cree_le: typeof stockee?.cree_le === 'string' ? stockee.cree_le : maintenant,
      modifie_le: maintenant,
      est_formation: modeFormation,
    };
    await fiches.put(fiche);

    if (!modeFormation) {
      if (marque && Array.isArray(ligne?.valeur)) {
        await base.meta.put({ cle: CLE_TOMBSTONES, valeur: liste.filter((t) => cleTombstone(t) !== cle) });
      }
      const action = stockee ? 'MODIFICATION' : 'CREATION';
      await journaliser(utilisateur, action, `${table}:${id}`, `version=${fiche.version_enregistrement}`);
    }
    return fiche;
  });
}

/**
 * Supprime des fiches d'une table, pose une marque par id (remplacée sur place si elle
 * existe) et écrit une seule entrée du journal, le tout dans une transaction.
 * Renvoie le nombre d'ids donnés.
 */
export async function supprimerFiches(table: string, ids: readonly string[], utilisateur: string): Promise<number> {
  if (ids.length === 0) return 0;
  const maintenant = maintenantIso();
  const fiches = base.tableFiches(table);
  const cles = ids.map((id) => String(id));

  await base.transaction('rw', [fiches, base.journal, base.meta], async () => {
    const supprimees = await fiches.bulkGet(cles);
    await fiches.bulkDelete(cles);
    const liste = listeDepuisValeur((await base.meta.get(CLE_TOMBSTONES))?.valeur);
    const anciennes = new Map(liste.map((t) => [cleTombstone(t), t]));
    const nouvelles = cles.map((id, i): Tombstone => {
      const t: Tombstone = { table, id, deleted_at: maintenant, deleted_by: String(utilisateur) };
      // version supprimée ; sans fiche, celle de la marque déjà posée
      const version = versionFiche(supprimees[i]) ?? anciennes.get(cleTombstone(t))?.version;
      if (version !== undefined) t.version = version;
      return t;
    });
    await base.meta.put({ cle: CLE_TOMBSTONES, valeur: placerTombstones(liste, nouvelles) });
    await journaliser(utilisateur, 'SUPPRESSION_GROUPEE', table, `nb=${ids.length}`);
  });
  return ids.length;
}
