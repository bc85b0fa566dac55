// Cycle de l'appareil maître pendant le partage : tirer les changements des appareils
// secondaires, les ranger, les acquitter, reprendre comptes et invitations, publier un nouvel
// instantané.
import { signalerTablesModifiees } from '../../stockage/changements';
import type { LotMutations, ReponseAcquittement, ReponsePublication, SessionWifi } from '../types-wifi';
import { appliquerLotGarde, garderLot } from './appliquer-lot';
import type { ConflitPrincipal } from './conflits-persistes';

export interface DependancesCycle {
  tirer: () => Promise<LotMutations>;
  /** Retire du serveur les changements rangés ; un échec les laisse revenir au tirage suivant. */
  acquitter: (opUuids: readonly string[]) => Promise<ReponseAcquittement>;
  publier: (snapshotJson: string) => Promise<ReponsePublication>;
  construire: () => Promise<string>;
  /** Comptes renvoyés par le serveur (première connexion, adhésion) : à ranger. */
  rangerComptes: (comptes: readonly unknown[]) => Promise<void>;
  rangerInvitations: (invitations: readonly unknown[]) => Promise<void>;
  fichesModifiees: () => void;
  /** Conflits levés par le lot, déjà gardés dans la base : à montrer au propriétaire. */
  conflits: (conflits: ConflitPrincipal[]) => void;
  /** Sessions actives, révision et codes d'invitation refusés dans la dernière minute. */
  sessions: (sessions: SessionWifi[], revision: number, codesRefuses: number) => void;
}

export interface BilanCycle {
  appliques: number;
  publie: boolean;
  /** Le lot n'a pas pu être appliqué en entier : rien n'est publié, le reste attend. */
  interrompu: boolean;
}

/**
 * Un cycle. Le lot tiré est d'abord ajouté, durablement, à ce qui restait du cycle précédent ;
 * puis tout est rangé dans l'ordre et ce qui est rangé est acquitté au serveur (qui le garde et
 * le relivre jusque-là). Un instantané identique au dernier publié n'est pas renvoyé.
 * `dernierPublie` : texte du dernier instantané accepté par l'hôte.
 */
export async function executerCycle(
  d: DependancesCycle,
  dernierPublie: { texte: string | null },
  /** Faux quand rien n'a changé depuis la dernière publication : l'instantané n'est pas rebâti. */
  doitConstruire: () => boolean = () => true,
): Promise<BilanCycle> {
  const lot = await d.tirer();
  const mutations = Array.isArray(lot.mutations) ? lot.mutations : [];
  if (mutations.length > 0) await garderLot(mutations);
  const r = await appliquerLotGarde();
  if (r.traites.length > 0) {
    // rangé et validé : le serveur peut l'oublier ; sinon il le relivre et il sera reconnu
    await d.acquitter(r.traites).catch(() => undefined);
  }

  if (Array.isArray(lot.comptes_maj) && lot.comptes_maj.length > 0) await d.rangerComptes(lot.comptes_maj);
  if (Array.isArray(lot.invitations_maj)) await d.rangerInvitations(lot.invitations_maj);
  if (r.appliques > 0) {
    signalerTablesModifiees(r.tables);
    d.fichesModifiees();
  }
  if (r.conflits.length > 0) d.conflits(r.conflits);
  if (Array.isArray(lot.sessions)) {
    const codes = typeof lot.codes_refuses_minute === 'number' ? lot.codes_refuses_minute : 0;
    d.sessions(lot.sessions, typeof lot.revision === 'number' ? lot.revision : 0, codes);
  }
  if (r.erreur !== undefined) return { appliques: r.appliques, publie: false, interrompu: true };

  // après un acquittement, le serveur ne rejoue plus ces changements sur l'instantané : il faut
  // le republier même identique, sinon sa copie garde la version d'un téléphone mise en conflit
  const forcer = r.traites.length > 0;
  if (!forcer && !doitConstruire()) return { appliques: r.appliques, publie: false, interrompu: false };
  const texte = await d.construire();
  if (!forcer && texte === dernierPublie.texte) return { appliques: r.appliques, publie: false, interrompu: false };
  const rep = await d.publier(texte);
  if (rep.ok) dernierPublie.texte = texte;
  return { appliques: r.appliques, publie: rep.ok, interrompu: false };
}
