// Règlement d'un conflit de paquet : version gardée réécrite au-dessus des deux côtés.
import type { Fiche } from '../modules/types';
import { uuidV4 } from '../securite/aleatoire';
import { base } from '../stockage/base';
import { maintenantIso } from '../stockage/horloge';
import { journaliser } from '../stockage/journal';
import type { ChoixConflit, Conflit } from './conflits';
import { messageConflitResolu } from './messages';

const versionOuUn = (f: Fiche | null) => {
  const v: unknown = f?.version_enregistrement;
  const n = Number(v);
  return v == null || v === '' || !Number.isFinite(n) ? 1 : n;
};

/**
 * Écrit la version gardée (version max + 1, nouvel op_uuid, modifie_le maintenant) sans
 * passer par l'enregistrement des fiches, et l'entrée du journal dans la même transaction.
 */
export async function resoudreConflitPaquet(conflit: Conflit, choix: ChoixConflit, utilisateur: string): Promise<string> {
  const version = Math.max(versionOuUn(conflit.local), versionOuUn(conflit.distant)) + 1;
  const gardee = choix === 'local' ? conflit.local : conflit.distant;
  if (!gardee) throw new Error('version supprimée : règlement non pris en charge pour un paquet');
  const fiche: Fiche = { ...gardee, id: conflit.id, version_enregistrement: version, op_uuid: uuidV4(), modifie_le: maintenantIso() };
  const table = base.tableFiches(conflit.table);
  await base.transaction('rw', [table, base.journal], async () => {
    await table.put(fiche);
    const action = choix === 'local' ? 'CONFLIT_RESOLU_LOCAL' : 'CONFLIT_RESOLU_DISTANT';
    await journaliser(utilisateur, action, `${conflit.table}:${conflit.id}`, `version=${version}`);
  });
  return messageConflitResolu(conflit.id, choix);
}
