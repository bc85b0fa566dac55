// Partage Wi-Fi de l'appareil maître tel que la racine le crée : lit la base, range ce que le
// serveur renvoie. Chargé après le premier écran (morceau à part).
import { brancherReglementPrincipal, rechargerConflitsPrincipal } from '../../lan/principal/conflits-principal';
import { construireInstantane } from '../../lan/principal/instantane';
import { PartagePrincipal } from '../../lan/principal/partage-principal';
import { rangerComptesRecus, rangerInvitationsRecues } from '../../lan/principal/rangement-comptes';
import { estNatif } from '../../hote/pont-hote';
import type { Compte } from '../../securite/compte';
import { base } from '../../stockage/base';
import { lireParametre } from '../../stockage/meta';
import { CLE_STRUCTURE, structureParDefaut, superposerStructure, type Structure } from '../../identite/structure';

export interface DependancesPartageRacine {
  structureEnMemoire: () => Structure | null;
  comptesRecus: (comptes: Compte[]) => void;
  fichesModifiees: () => void;
}

export function creerPartage(d: DependancesPartageRacine): PartagePrincipal {
  // appareil maître : ses conflits Wi-Fi se règlent ici, ceux gardés reviennent dans la liste
  brancherReglementPrincipal();
  void rechargerConflitsPrincipal().catch(() => undefined);
  return new PartagePrincipal({
    natif: estNatif,
    construire: () =>
      construireInstantane({
        structureStockee: async () => {
          const v = await lireParametre<unknown>(CLE_STRUCTURE);
          return v === undefined ? null : superposerStructure(v);
        },
        structureEnMemoire: () => d.structureEnMemoire() ?? structureParDefaut(),
        invitationsEnMemoire: () => [],
      }),
    rangerComptes: async (comptes) => {
      await rangerComptesRecus(comptes);
      d.comptesRecus((await base.comptes.toArray()) as unknown as Compte[]);
    },
    rangerInvitations: rangerInvitationsRecues,
    fichesModifiees: d.fichesModifiees,
  });
}
