// Règlement d'un conflit de paquet : version gardée réécrite au-dessus des deux côtés, ou
// suppression gardée ou appliquée ; rien n'est écrit si la fiche a bougé depuis le conflit.
import type { Fiche } from '../modules/types';
import { uuidV4 } from '../securite/aleatoire';
import { base } from '../stockage/base';
import { signalerTablesModifiees } from '../stockage/changements';
import { maintenantIso } from '../stockage/horloge';
import { journaliser } from '../stockage/journal';
import { CLE_TOMBSTONES, cleTombstone, listeDepuisValeur, placerTombstones } from '../stockage/liste-tombstones';
import { versionFiche } from '../stockage/ordre-marques';
import type { Tombstone } from '../stockage/types';
import { ConflitPerime, type ChoixConflit, type Conflit, type ConflitRecu } from './conflits';
import { messageConflitPerime, messageConflitResolu, messageConflitSansObjet } from './messages-conflits';

const versionOuUn = (f: Fiche | null) => versionFiche(f) ?? 1;

/** La fiche enregistrée n'est plus celle que le conflit montre comme locale. */
function aBouge(locale: Fiche | null, stockee: Fiche | null): boolean {
  if (!locale || !stockee) return locale !== stockee;
  return versionFiche(locale) !== versionFiche(stockee) || String(locale.op_uuid) !== String(stockee.op_uuid);
}

/** Le même conflit, face à ce qui est enregistré maintenant. */
function actualiser(c: Conflit, stockee: Fiche | null, marque: Tombstone | undefined): ConflitRecu {
  const { source: _source, local: _local, auteurLocal: _auteur, suppression, ...reste } = c;
  if (stockee) return { ...reste, local: stockee, ...(c.distant ? {} : { suppression }) };
  const par = marque?.deleted_by ?? '';
  return { ...reste, local: null, auteurLocal: par, suppression: { cote: 'local', par, le: marque?.deleted_at ?? '' } };
}

/**
 * Relit la fiche dans la transaction du règlement : si elle a changé depuis le conflit, lève
 * `ConflitPerime` sans rien écrire. Sinon écrit la version gardée (version max + 1, marque
 * comprise, nouvel op_uuid, modifie_le maintenant) sans passer par l'enregistrement des fiches,
 * ou applique la suppression reçue, avec l'entrée du journal dans la même transaction.
 */
export async function resoudreConflitPaquet(conflit: Conflit, choix: ChoixConflit, utilisateur: string): Promise<string> {
  const table = base.tableFiches(conflit.table);
  const cle = cleTombstone(conflit);
  const cible = `${conflit.table}:${conflit.id}`;
  const supprimee = conflit.local ? (conflit.distant ? undefined : 'distant') : 'local';
  const r = await base.transaction('rw', [table, base.journal, base.meta], async () => {
    const stockee = (await table.get(conflit.id)) ?? null;
    const liste = listeDepuisValeur((await base.meta.get(CLE_TOMBSTONES))?.valeur);
    const marque = liste.find((t) => cleTombstone(t) === cle);
    if (aBouge(conflit.local, stockee)) {
      if (!stockee && !conflit.distant) return { ecrit: false, message: messageConflitSansObjet(conflit.id) };
      const version = stockee ? String(versionFiche(stockee) ?? '') : null;
      throw new ConflitPerime(actualiser(conflit, stockee, marque), messageConflitPerime(version));
    }
    const message = messageConflitResolu(conflit.id, choix, supprimee);
    const gardee = choix === 'local' ? conflit.local : conflit.distant;
    if (!gardee) {
      // suppression gardée : la marque reste, rien n'est écrit
      if (!stockee) return { ecrit: false, message };
      // suppression reçue appliquée : la marque couvre la version supprimée
      const v = versionFiche(stockee);
      const nouvelle: Tombstone = { table: conflit.table, id: conflit.id, deleted_at: maintenantIso(), deleted_by: String(utilisateur) };
      if (v !== null) nouvelle.version = v;
      await table.delete(conflit.id);
      await base.meta.put({ cle: CLE_TOMBSTONES, valeur: placerTombstones(liste, [nouvelle]) });
      await journaliser(utilisateur, 'CONFLIT_RESOLU_DISTANT', cible, `suppression=oui;version=${v ?? ''}`);
      return { ecrit: true, message };
    }
    const version = Math.max(versionOuUn(conflit.local), versionOuUn(conflit.distant), marque?.version ?? 0) + 1;
    const fiche: Fiche = { ...gardee, id: conflit.id, version_enregistrement: version, op_uuid: uuidV4(), modifie_le: maintenantIso() };
    await table.put(fiche);
    // fiche vivante : sa marque ne la supprime plus ailleurs
    if (marque) await base.meta.put({ cle: CLE_TOMBSTONES, valeur: liste.filter((t) => cleTombstone(t) !== cle) });
    const action = choix === 'local' ? 'CONFLIT_RESOLU_LOCAL' : 'CONFLIT_RESOLU_DISTANT';
    await journaliser(utilisateur, action, cible, `version=${version}`);
    return { ecrit: true, message };
  });
  if (r.ecrit) signalerTablesModifiees([conflit.table]);
  return r.message;
}
