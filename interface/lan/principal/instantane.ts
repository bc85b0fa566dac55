// Instantané publié au serveur local : comptes, invitations, identité, fiches hors formation,
// marques de suppression.
import { NOM_PRODUIT } from '../../hote/configuration';
import { MODULES } from '../../modules/registre';
import type { Fiche } from '../../modules/types';
import { CLE_INVITATIONS, expirationMs, listeInvitations, type Invitation } from '../../securite/equipe/invitations';
import { base } from '../../stockage/base';
import { lireMeta, lireParametre } from '../../stockage/meta';
import { lireTombstones } from '../../stockage/tombstones';

export const VERSION_INTERFACE = '1.0.1';
export const IDENTIFIANT_PAQUET = 'com.nakori.velorane';

export interface SourcesInstantane {
  /** Identité stockée posée sur les valeurs par défaut ; `null` si rien n'est stocké. */
  structureStockee: () => Promise<object | null>;
  structureEnMemoire: () => object;
  invitationsEnMemoire: () => readonly Invitation[];
}

export async function construireInstantane(sources: SourcesInstantane): Promise<string> {
  const tables: Record<string, Fiche[]> = {};
  for (const m of MODULES) {
    tables[m.table] = (await base.tableFiches(m.table).toArray()).filter((f) => f.est_formation !== true);
  }
  const comptes = await base.comptes.toArray();
  const stockees = await lireMeta<unknown>(CLE_INVITATIONS);
  const invitations = (Array.isArray(stockees) ? listeInvitations(stockees) : [...sources.invitationsEnMemoire()]).map(
    (i) => ({ ...i, expire_le_ms: expirationMs(i) }),
  );
  const tombstones = await lireTombstones();
  const structure = (await sources.structureStockee()) ?? sources.structureEnMemoire();
  return JSON.stringify({
    structure,
    comptes,
    invitations,
    tables,
    tombstones,
    app_nom: NOM_PRODUIT,
    app_version: VERSION_INTERFACE,
    identifiant_paquet: IDENTIFIANT_PAQUET,
  });
}

/** Présence d'une identité stockée (le lecteur pose ensuite les valeurs par défaut). */
export const identiteStockee = () => lireParametre<unknown>('structure');
