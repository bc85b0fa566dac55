// Règlement, sur l'appareil maître, d'un conflit levé par un changement d'un téléphone. La fiche
// est relue dans la transaction du règlement : si elle a bougé depuis le conflit, rien n'est
// écrit et le conflit revient avec la version actuelle.
import type { Fiche } from '../../modules/types';
import { uuidV4 } from '../../securite/aleatoire';
import type { ChoixConflit, Conflit } from '../../conflits/conflits';
import { messageConflitResolu } from '../../conflits/messages-conflits';
import { base } from '../../stockage/base';
import { maintenantIso } from '../../stockage/horloge';
import { journaliser } from '../../stockage/journal';
import { CLE_TOMBSTONES, cleTombstone, listeDepuisValeur, placerTombstones } from '../../stockage/liste-tombstones';
import { ecrireConflitPersiste, opDuConflit, type ConflitPrincipal } from './conflits-persistes';
import { versionFiche } from './decision-changement';
import { AUTEUR_PAR_DEFAUT, dernierAuteur, lireMarque } from './lectures-fiche';
import { UTILISATEUR_WIFI_DEFAUT } from './appliquer-lot';

export const MESSAGE_CONFLIT_RELANCE =
  'Cette fiche a encore changé pendant le conflit : comparez de nouveau les deux versions avant de choisir.';
export const MESSAGE_CONFLIT_CADUC = 'Conflit clos : la fiche a été supprimée des deux côtés.';

/** La fiche stockée est-elle encore celle que le conflit montre ? */
function inchangee(stockee: Fiche | undefined, vue: Fiche | null): boolean {
  if (!stockee || !vue) return !stockee && !vue;
  return stockee.op_uuid === vue.op_uuid && versionFiche(stockee) === versionFiche(vue);
}

export interface Issue {
  message: string;
  /** Tables dont des fiches ont changé. */
  tables: string[];
  /** Conflit levé de nouveau avec la version actuelle. */
  relance: ConflitPrincipal | null;
}

/** Conflit revu sur la fiche actuelle ; `null` quand il n'y a plus rien à choisir. */
async function conflitActualise(c: ConflitPrincipal, stockee: Fiche | undefined): Promise<ConflitPrincipal | null> {
  if (!stockee && !c.distant) return null;
  const { suppression: _ancienne, ...reste } = c;
  if (stockee) {
    const revu = { ...reste, local: stockee, auteurLocal: await dernierAuteur(c.table, c.id) };
    return c.distant ? revu : { ...revu, suppression: { cote: 'distant', par: c.auteurDistant ?? '', le: '' } };
  }
  const marque = await lireMarque(c.table, c.id);
  const par = marque?.deleted_by ?? '';
  return {
    ...reste,
    local: null,
    auteurLocal: par || AUTEUR_PAR_DEFAUT,
    suppression: { cote: 'local', par, le: marque?.deleted_at ?? '' },
  };
}

/** Écrit la version du téléphone au-dessus des deux côtés (et de la fiche supprimée). */
async function ecrireDistant(c: ConflitPrincipal, stockee: Fiche | undefined, distant: Fiche, utilisateur: string) {
  const marque = stockee ? undefined : await lireMarque(c.table, c.id);
  const version = Math.max(versionFiche(stockee), versionFiche(distant), marque?.version ?? 0) + 1;
  const maintenant = maintenantIso();
  const fiche: Fiche = {
    ...distant,
    id: c.id,
    op_uuid: uuidV4(),
    version_enregistrement: version,
    cree_le: typeof stockee?.cree_le === 'string' ? stockee.cree_le : typeof distant.cree_le === 'string' ? distant.cree_le : maintenant,
    modifie_le: maintenant,
    est_formation: false,
  };
  await base.tableFiches(c.table).put(fiche);
  if (marque) {
    // la fiche vit de nouveau : sa marque de suppression s'en va
    const cle = cleTombstone(c);
    const liste = listeDepuisValeur((await base.meta.get(CLE_TOMBSTONES))?.valeur);
    await base.meta.put({ cle: CLE_TOMBSTONES, valeur: liste.filter((t) => cleTombstone(t) !== cle) });
  }
  await journaliser(utilisateur, 'CONFLIT_RESOLU_DISTANT', `${c.table}:${c.id}`, `version=${version}`);
}

/**
 * Version du propriétaire gardée : réécrite au-dessus des deux côtés, pour que les téléphones, qui
 * ont vu la version du collaborateur sous le même numéro, la reçoivent comme plus récente.
 */
async function reecrireLocal(c: ConflitPrincipal, stockee: Fiche, utilisateur: string) {
  const version = Math.max(versionFiche(stockee), versionFiche(c.distant)) + 1;
  await base.tableFiches(c.table).put({ ...stockee, version_enregistrement: version, op_uuid: uuidV4(), modifie_le: maintenantIso() });
  await journaliser(utilisateur, 'CONFLIT_RESOLU_LOCAL', `${c.table}:${c.id}`, `version=${version}`);
}

/** Applique la suppression faite sur le téléphone, malgré la modification du propriétaire. */
async function supprimerDistant(c: ConflitPrincipal, stockee: Fiche, utilisateur: string) {
  await base.tableFiches(c.table).delete(c.id);
  const liste = listeDepuisValeur((await base.meta.get(CLE_TOMBSTONES))?.valeur);
  const marque = {
    table: c.table,
    id: c.id,
    deleted_at: maintenantIso(),
    deleted_by: c.suppression?.par || c.auteurDistant || UTILISATEUR_WIFI_DEFAUT,
    version: versionFiche(stockee),
  };
  await base.meta.put({ cle: CLE_TOMBSTONES, valeur: placerTombstones(liste, [marque]) });
  await journaliser(utilisateur, 'CONFLIT_RESOLU_DISTANT', `${c.table}:${c.id}`, `suppression;version=${versionFiche(stockee)}`);
}

/** Règle le conflit, ou le relance si la fiche a bougé ; le conflit gardé suit dans la même transaction. */
export async function reglerConflitPrincipal(conflit: Conflit, choix: ChoixConflit, utilisateur: string): Promise<Issue> {
  const op = opDuConflit(conflit);
  const table = base.tableFiches(conflit.table);
  return base.transaction('rw', [table, base.journal, base.meta], async (): Promise<Issue> => {
    // comparée à la version que le propriétaire a eue sous les yeux
    const { source: _s, ...recu } = conflit;
    const c: ConflitPrincipal = { ...recu, op_uuid: op ?? uuidV4() };
    const stockee = await table.get(c.id);

    if (!inchangee(stockee, c.local)) {
      const revu = await conflitActualise(c, stockee);
      await ecrireConflitPersiste(c.op_uuid, revu);
      return { message: revu ? MESSAGE_CONFLIT_RELANCE : MESSAGE_CONFLIT_CADUC, tables: [], relance: revu };
    }

    let tables: string[] = [];
    if (choix === 'local') {
      if (stockee) {
        await reecrireLocal(c, stockee, utilisateur);
        tables = [c.table];
      } else await journaliser(utilisateur, 'CONFLIT_RESOLU_LOCAL', `${c.table}:${c.id}`, 'suppression');
    } else if (c.distant) {
      await ecrireDistant(c, stockee, c.distant, utilisateur);
      tables = [c.table];
    } else if (stockee) {
      await supprimerDistant(c, stockee, utilisateur);
      tables = [c.table];
    }
    await ecrireConflitPersiste(c.op_uuid, null);
    return { message: messageConflitResolu(c.id, choix), tables, relance: null };
  });
}
