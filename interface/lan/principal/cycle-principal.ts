// Cycle de l'appareil maître pendant le partage : tirer les changements des appareils
// secondaires, les appliquer, reprendre comptes et invitations, publier un nouvel instantané.
import type { LotMutations, ReponsePublication, SessionWifi } from '../types-wifi';
import { appliquerLotGarde, garderLot, lireLotEnAttente } from './appliquer-lot';

export interface DependancesCycle {
  tirer: () => Promise<LotMutations>;
  publier: (snapshotJson: string) => Promise<ReponsePublication>;
  construire: () => Promise<string>;
  /** Comptes renvoyés par le serveur (première connexion, adhésion) : à ranger. */
  rangerComptes: (comptes: readonly unknown[]) => Promise<void>;
  rangerInvitations: (invitations: readonly unknown[]) => Promise<void>;
  fichesModifiees: () => void;
  sessions: (sessions: SessionWifi[], revision: number) => void;
}

export interface BilanCycle {
  appliques: number;
  publie: boolean;
  /** Le lot n'a pas pu être appliqué en entier : rien n'est publié, le reste attend. */
  interrompu: boolean;
}

/**
 * Un cycle. Le lot tiré est d'abord ajouté, durablement, à ce qui restait du cycle précédent ;
 * puis tout est appliqué dans l'ordre. Un instantané identique au dernier publié n'est pas
 * renvoyé. `dernierPublie` : texte du dernier instantané accepté par l'hôte.
 */
export async function executerCycle(
  d: DependancesCycle,
  dernierPublie: { texte: string | null },
  /** Faux quand rien n'a changé depuis la dernière publication : l'instantané n'est pas rebâti. */
  doitConstruire: () => boolean = () => true,
): Promise<BilanCycle> {
  const lot = await d.tirer();
  const mutations = Array.isArray(lot.mutations) ? lot.mutations : [];
  if (mutations.length > 0) await garderLot([...(await lireLotEnAttente()), ...mutations]);
  const r = await appliquerLotGarde();

  if (Array.isArray(lot.comptes_maj) && lot.comptes_maj.length > 0) await d.rangerComptes(lot.comptes_maj);
  if (Array.isArray(lot.invitations_maj)) await d.rangerInvitations(lot.invitations_maj);
  if (r.appliques > 0) d.fichesModifiees();
  if (Array.isArray(lot.sessions)) d.sessions(lot.sessions, typeof lot.revision === 'number' ? lot.revision : 0);
  if (r.erreur !== undefined) return { appliques: r.appliques, publie: false, interrompu: true };

  if (!doitConstruire()) return { appliques: r.appliques, publie: false, interrompu: false };
  const texte = await d.construire();
  if (texte === dernierPublie.texte) return { appliques: r.appliques, publie: false, interrompu: false };
  const rep = await d.publier(texte);
  if (rep.ok) dernierPublie.texte = texte;
  return { appliques: r.appliques, publie: rep.ok, interrompu: false };
}
