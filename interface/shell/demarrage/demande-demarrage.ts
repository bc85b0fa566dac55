// Ce que le premier écran lit de la base : les comptes, l'identité, les invitations.
import { CLE_INVITATIONS } from '../../securite/equipe/invitations';
import type { DemandeLecture } from '../../stockage/lecture-anticipee';
import { NOM_BASE, VERSION_IDB } from '../../stockage/nom-base';
import { CLE_STRUCTURE } from '../../identite/structure';

export const DEMANDE_DEMARRAGE: DemandeLecture = {
  nom: NOM_BASE,
  version: VERSION_IDB,
  parametres: [CLE_STRUCTURE],
  meta: [CLE_INVITATIONS],
};
